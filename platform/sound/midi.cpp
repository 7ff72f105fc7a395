// MIDI output: short messages to the first ALSA sequencer port that takes
// them, or to the recording port when the backend records MIDI.
#include "platform/sound/sound_backend.h"
#include "platform/sound/sound_log.h"

#include <alsa/asoundlib.h>

#include <utility>

namespace platform::sound {

namespace {
// g_open is true after a successful open or while recording. g_recording sends messages to
// g_midi_log instead of ALSA.
bool g_open = false;
bool g_recording = false;
snd_seq_t* g_seq = nullptr;
int g_port = -1;
snd_midi_event_t* g_encoder = nullptr;
std::vector<uint32_t> g_midi_log;

// The first port of another client that accepts MIDI written to it.
bool find_output(snd_seq_t* seq, int& client, int& port) {
    snd_seq_client_info_t* cinfo;
    snd_seq_port_info_t* pinfo;
    snd_seq_client_info_alloca(&cinfo);
    snd_seq_port_info_alloca(&pinfo);
    snd_seq_client_info_set_client(cinfo, -1);
    // Walks every client and each of its ports, skipping this program's own client and the system
    // client.
    int self = snd_seq_client_id(seq);
    while (snd_seq_query_next_client(seq, cinfo) >= 0) {
        int c = snd_seq_client_info_get_client(cinfo);
        if (c == self || c == SND_SEQ_CLIENT_SYSTEM)
            continue;
        snd_seq_port_info_set_client(pinfo, c);
        snd_seq_port_info_set_port(pinfo, -1);
        while (snd_seq_query_next_port(seq, pinfo) >= 0) {
            unsigned caps = snd_seq_port_info_get_capability(pinfo);
            // A port must accept both direct writes and subscriptions, and it must be a generic
            // MIDI port.
            unsigned need = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
            if ((caps & need) == need &&
                (snd_seq_port_info_get_type(pinfo) & SND_SEQ_PORT_TYPE_MIDI_GENERIC)) {
                client = c;
                port = snd_seq_port_info_get_port(pinfo);
                return true;
            }
        }
    }
    return false;
}

// Frees whatever open_alsa obtained so far, so it also undoes a half-finished open.
void close_alsa() {
    if (g_encoder)
        snd_midi_event_free(g_encoder);
    if (g_seq)
        snd_seq_close(g_seq);
    g_encoder = nullptr;
    g_seq = nullptr;
    g_port = -1;
}

// ALSA prints its own complaints to stderr; the caller reports instead.
void quiet_alsa(const char*, int, const char*, int, const char*, ...) {
}

bool open_alsa(std::string& error) {
    // The handler is installed process-wide before the first ALSA call, so failures reach the
    // caller only as the error text.
    snd_lib_error_set_handler(quiet_alsa);
    if (snd_seq_open(&g_seq, "default", SND_SEQ_OPEN_OUTPUT, 0) < 0) {
        g_seq = nullptr;
        error = "no ALSA sequencer";
        return false;
    }
    snd_seq_set_client_name(g_seq, "Quillmoor");
    g_port =
        snd_seq_create_simple_port(g_seq, "out", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
                                   SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    int client = 0, port = 0;
    // If any later step fails, the sequencer is closed again and the globals return to their state
    // before the open.
    if (g_port < 0 || !find_output(g_seq, client, port) ||
        snd_seq_connect_to(g_seq, g_port, client, port) < 0 ||
        snd_midi_event_new(16, &g_encoder) < 0) {
        close_alsa();
        error = "no MIDI output port";
        return false;
    }
    return true;
}
} // namespace

// Hands over the recorded messages and leaves the log empty.
std::vector<uint32_t> take_midi_log() {
    return std::exchange(g_midi_log, {});
}

} // namespace platform::sound

namespace platform {

bool midi_open(std::string& error) {
    using namespace sound;
    if (g_open)
        return true;
    const backend::Backend* b = attached_backend();
    if (!b) {
        error = "the platform is not initialized";
        return false;
    }
    g_recording = b->records_midi;
    // While recording, no ALSA connection is made; the short-circuit skips open_alsa.
    g_open = g_recording || open_alsa(error);
    return g_open;
}

bool midi_is_open() {
    return sound::g_open;
}

bool midi_short_message(uint32_t message) {
    using namespace sound;
    if (!g_open)
        return false;
    // The status byte is the low byte and the two data bytes are the next two, so 0x007F3C90 is
    // status 0x90 with data 0x3C and 0x7F.
    uint8_t status = uint8_t(message);
    if (status < 0x80 || status >= 0xF0)
        return false; // not a channel message
    if (g_recording) {
        // Only the low 24 bits, which hold the three message bytes, are logged.
        g_midi_log.push_back(message & 0xFFFFFF);
        return true;
    }
    uint8_t bytes[3] = {status, uint8_t((message >> 8) & 0x7F), uint8_t((message >> 16) & 0x7F)};
    // Program change (0xC0-0xCF) and channel pressure (0xD0-0xDF) carry one data byte; every other
    // channel message carries two.
    long length = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 2 : 3;
    snd_seq_event_t ev;
    snd_seq_ev_clear(&ev);
    snd_midi_event_reset_encode(g_encoder);
    if (snd_midi_event_encode(g_encoder, bytes, length, &ev) < length ||
        ev.type == SND_SEQ_EVENT_NONE)
        return false;
    // The event is sent at once, not queued, to the subscribers of our port, which open_alsa
    // connected to the output it found.
    snd_seq_ev_set_source(&ev, g_port);
    snd_seq_ev_set_subs(&ev);
    snd_seq_ev_set_direct(&ev);
    return snd_seq_event_output_direct(g_seq, &ev) >= 0;
}

void midi_close() {
    using namespace sound;
    // While recording, nothing was opened in ALSA.
    if (!g_recording)
        close_alsa();
    g_open = false;
    g_recording = false;
}

} // namespace platform
