// The headless backend: windows in memory, a virtual clock that moves only
// when the program waits (or reads the clock), input from a script, message
// boxes answered without a screen and a recording sound device.
#include "platform/base/printable_text.h"
#include "platform/headless/headless_state.h"
#include "platform/sound/sound_log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace platform::headless {

HeadlessState& hstate() {
    static HeadlessState s;
    return s;
}

void advance_to(uint64_t t) {
    HeadlessState& h = hstate();
    if (t <= h.clock_ms)
        return;
    h.clock_ms = t;
    if (!h.audio_open)
        return;
    uint64_t due = t * sound_rate / 1000;
    if (due > h.mixed_samples) {
        size_t count = size_t(due - h.mixed_samples);
        size_t at = h.recording.size();
        h.recording.resize(at + count);
        backend::mix_audio(h.recording.data() + at, count);
        h.mixed_samples = due;
    }
}

namespace {

bool start(std::string& error) {
    HeadlessState& h = hstate();
    h = HeadlessState{};
    if (!read_settings(h.settings, error))
        return false;
    if (!h.settings.script_path.empty()) {
        std::string text;
        if (!read_script_file(h.settings.script_path, text, error))
            return false;
        std::string why;
        if (!parse_script(text, h.script, why)) {
            error = printable_text(h.settings.script_path, 4096) + ": " + why;
            return false;
        }
        h.has_script = true;
    }
    return true;
}

void stop() {
    HeadlessState& h = hstate();
    if (!h.settings.sound_record.empty()) {
        std::string error;
        if (!write_wav(h.settings.sound_record, h.recording, error))
            std::fprintf(stderr, "headless: %s\n", error.c_str());
    }
}

bool script_done() {
    const HeadlessState& h = hstate();
    return h.next_command >= h.script.commands.size();
}

void pump() {
    if (backend::queue_has_messages()) {
        hstate().idling = false;
        return;
    }
    run_due_command();
}

// A peek found nothing: the program is polling. Time moves on by a
// millisecond (not past the next command); once nothing has happened for
// the idle time and the script is used up, the run ends.
void idle() {
    HeadlessState& h = hstate();
    if (!h.idling || h.idle_messages != backend::messages_taken()) {
        h.idling = true;
        h.idle_since = h.clock_ms;
        h.idle_messages = backend::messages_taken();
    }
    if (h.clock_ms >= h.settings.time_limit_ms) {
        end_round();
        return;
    }
    if (!script_done()) {
        advance_to(std::min(h.script.commands[h.next_command].time_ms, h.clock_ms + 1));
        run_due_command();
        return;
    }
    uint32_t due;
    bool timers = backend::next_timer_due(due);
    if ((h.has_script || !timers) && h.clock_ms - h.idle_since >= h.settings.idle_end_ms) {
        end_round();
        return;
    }
    advance_to(h.clock_ms + 1);
}

// The program waits: jump to the next timer or command, never past the
// time limit; with neither (or with the script used up) the run ends.
void wait(int32_t timeout_ms) {
    HeadlessState& h = hstate();
    h.idling = false;
    const uint64_t limit = h.settings.time_limit_ms;
    if (h.clock_ms >= limit) {
        end_round();
        return;
    }
    const uint64_t timer_at = timeout_ms >= 0 ? h.clock_ms + uint64_t(timeout_ms) : UINT64_MAX;
    if (!script_done()) {
        advance_to(std::min({h.script.commands[h.next_command].time_ms, timer_at, limit}));
        if (!run_due_command() && h.clock_ms >= limit)
            end_round();
        return;
    }
    if (timeout_ms >= 0 && !h.has_script) {
        advance_to(std::min(timer_at, limit));
        return;
    }
    end_round();
}

uint32_t ticks() {
    return uint32_t(hstate().clock_ms);
}

// How late (virtual ms) pointer and key input may fall behind a program that
// keeps reading the clock without taking messages before it is given anyway.
constexpr uint32_t busy_input_grace_ms = 50;

// A read of the clock moves it on by a millisecond, so that loops waiting
// for time to pass end. A program busy in such a loop still sees due mouse
// and key input (its asynchronous state) once it is late enough.
void clock_read() {
    HeadlessState& h = hstate();
    advance_to(h.clock_ms + 1);
    if (script_done())
        return;
    const Command& c = h.script.commands[h.next_command];
    bool input = c.kind <= CommandKind::type;
    if (input && h.clock_ms >= c.time_ms && h.clock_ms - c.time_ms >= busy_input_grace_ms)
        run_due_command();
}

int screen_count() {
    return 1;
}

bool screen_info(int index, ScreenInfo& out) {
    if (index != 0)
        return false;
    const Settings& s = hstate().settings;
    out.bounds = {0, 0, s.screen_width, s.screen_height};
    out.work_area = out.bounds;
    out.depth = 32;
    out.scale = 1;
    return true;
}

// Answers from the test queue, then from an "answer" line that follows in
// the script, then with OK (so that headless runs carry on).
MessageBoxResult message_box(WindowId, std::string_view text, std::string_view caption,
                             MessageBoxStyle style) {
    HeadlessState& h = hstate();
    MessageBoxResult r = MessageBoxResult::ok;
    if (!h.answers.empty()) {
        r = h.answers.front();
        h.answers.pop_front();
    } else if (!script_done() && h.script.commands[h.next_command].kind == CommandKind::answer &&
               h.script.commands[h.next_command].time_ms < h.settings.time_limit_ms) {
        r = h.script.commands[h.next_command].text == "cancel" ? MessageBoxResult::cancel
                                                               : MessageBoxResult::ok;
        ++h.next_command;
    }
    if (style == MessageBoxStyle::information_ok)
        r = MessageBoxResult::ok;
    std::string entry = std::string(caption) + "|" + std::string(text);
    h.box_log.push_back(entry);
    std::string shown = entry;
    for (char& c : shown) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    std::fprintf(stderr, "message box: %s -> %s\n", shown.c_str(),
                 r == MessageBoxResult::ok ? "OK" : "Cancel");
    return r;
}

void beep_sound() {
    std::fprintf(stderr, "beep\n");
}

bool audio_open(std::string& error) {
    HeadlessState& h = hstate();
    if (!h.settings.audio) {
        error = "no sound device (QUILLMOOR_AUDIO=none)";
        return false;
    }
    uint64_t now = h.clock_ms * sound_rate / 1000;
    // Reopened after an idle close: the time it was closed was silence.
    if (h.audio_opened_before && now > h.mixed_samples)
        h.recording.resize(h.recording.size() + size_t(now - h.mixed_samples), 128);
    h.audio_open = true;
    h.audio_opened_before = true;
    h.mixed_samples = now;
    return true;
}

void audio_close() {
    hstate().audio_open = false;
}

const backend::Backend k_headless = [] {
    backend::Backend b;
    b.name = "headless";
    b.start = start;
    b.stop = stop;
    b.pump = pump;
    b.wait = wait;
    b.idle = idle;
    b.ticks_ms = ticks;
    b.virtual_clock = true;
    b.clock_read = clock_read;
    b.screen_count = screen_count;
    b.screen_info = screen_info;
    b.message_box = message_box;
    b.beep = beep_sound;
    b.audio_open = audio_open;
    b.audio_close = audio_close;
    b.records_midi = true;
    b.records_shell = true;
    return b;
}();

} // namespace

void end_round() {
    HeadlessState& h = hstate();
    h.idling = false;
    std::vector<WindowId> windows;
    for (WindowId id : top_level_windows()) {
        if (!(window_styles(id) & style::popup))
            windows.push_back(id);
    }
    if (windows.empty() || h.end_rounds >= 5) {
        if (!windows.empty())
            std::fprintf(stderr, "headless: the program kept its windows open; quitting\n");
        post_quit_message(0);
        return;
    }
    ++h.end_rounds;
    for (WindowId id : windows)
        backend::input_close_request(id);
}

} // namespace platform::headless

namespace platform::backend {
const Backend* headless_backend() {
    return &headless::k_headless;
}
} // namespace platform::backend

namespace platform::headless {

void queue_message_box_answer(MessageBoxResult answer) {
    hstate().answers.push_back(answer);
}

std::vector<std::string> take_message_box_log() {
    return std::exchange(hstate().box_log, {});
}

void set_menu_chooser(MenuChooser chooser) {
    hstate().menu_chooser = std::move(chooser);
}

std::vector<uint8_t> take_recorded_sound() {
    return std::exchange(hstate().recording, {});
}

std::vector<std::string> take_sound_log() {
    return sound::take_log();
}

std::vector<uint32_t> take_midi_log() {
    return sound::take_midi_log();
}

void advance_clock(uint32_t ms) {
    advance_to(hstate().clock_ms + ms);
}

} // namespace platform::headless
