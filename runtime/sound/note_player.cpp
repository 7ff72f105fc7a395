// The note player's MIDI side: one output device shared by every note
// player, sixteen channels handed out lowest first, program changes when
// the instrument changes and note on / off messages.
#include "runtime/sound/sound.h"

#include "platform/platform.h"

#include <algorithm>
#include <map>

namespace rt::sound {
namespace {

constexpr int kChannels = 16;
constexpr uint32_t kProgramChange = 0xC0;
constexpr uint32_t kNoteOn = 0x90;
constexpr uint32_t kNoteOff = 0x80;
constexpr uint32_t kReleaseVelocity = 64;

struct NotePlayer {
    int channel = -1; // -1: not ready (no device, or no free channel)
    int32_t instrument = 0;
};

struct MidiOutput {
    std::map<Object*, NotePlayer> players;
    bool channel_used[kChannels] = {};
};

MidiOutput& midi() {
    static MidiOutput output;
    return output;
}

uint32_t data_byte(int32_t value) {
    return uint32_t(std::clamp(value, 0, 127));
}

void send(uint32_t status, uint32_t data1, uint32_t data2) {
    platform::midi_short_message(status | (data1 << 8) | (data2 << 16));
}

NotePlayer& player_of(Object* control) {
    auto it = midi().players.find(control);
    if (it == midi().players.end()) {
        attach_note_player(control);
        it = midi().players.find(control);
    }
    return it->second;
}

} // namespace

void attach_note_player(Object* control) {
    MidiOutput& out = midi();
    if (!control || out.players.count(control))
        return;
    if (out.players.empty() && !platform::midi_is_open()) {
        std::string error;
        platform::midi_open(error);
    }
    NotePlayer player;
    if (platform::midi_is_open()) {
        for (int c = 0; c < kChannels; ++c) {
            if (!out.channel_used[c]) {
                out.channel_used[c] = true;
                player.channel = c;
                break;
            }
        }
    }
    out.players[control] = player;
}

void detach_note_player(Object* control) {
    MidiOutput& out = midi();
    auto it = out.players.find(control);
    if (it == out.players.end())
        return;
    if (it->second.channel >= 0)
        out.channel_used[it->second.channel] = false;
    out.players.erase(it);
    if (out.players.empty())
        platform::midi_close();
}

} // namespace rt::sound

using namespace rt;
using namespace rt::sound;

extern "C" int32_t notePlayerInstrumentGetter(Object* control, int32_t) {
    return control ? player_of(control).instrument : 0;
}

// A different instrument is stored and, on a ready player, selected with a
// program change; the current one sends nothing.
extern "C" void notePlayerInstrumentSetter(Object* control, int32_t, int32_t instrument) {
    if (!control)
        return;
    NotePlayer& player = player_of(control);
    if (instrument == player.instrument)
        return;
    player.instrument = instrument;
    if (player.channel >= 0)
        send(kProgramChange + uint32_t(player.channel), data_byte(instrument), 0);
}

// Note on for a velocity above 0, note off (release velocity 64) otherwise.
extern "C" void notePlayerPlayNote(Object* control, int32_t note, int32_t velocity) {
    if (!control)
        return;
    NotePlayer& player = player_of(control);
    if (player.channel < 0)
        return;
    uint32_t channel = uint32_t(player.channel);
    if (velocity > 0)
        send(kNoteOn + channel, data_byte(note), data_byte(velocity));
    else
        send(kNoteOff + channel, data_byte(note), kReleaseVelocity);
}
