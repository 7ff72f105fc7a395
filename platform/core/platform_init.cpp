// Starting and stopping the core on the backend start-up chose, the clock,
// screens, message boxes and the beep.
#include "platform/core/core_start.h"
#include "platform/core/termination.h"
#include "platform/core/window_store.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {
std::chrono::steady_clock::time_point g_start;
core::MessageBoxFunction g_message_box_fallback = nullptr;
} // namespace

namespace core {

bool start(const backend::Backend& b, std::string& error) {
    State& s = state();
    g_start = std::chrono::steady_clock::now();
    s = State{};
    s.backend = &b;
    install_draw_hooks();
    if (!install_termination_handlers()) {
        error = "cannot create the pipe that termination requests wake the program through";
        s.backend = nullptr;
        return false;
    }
    if (b.start && !b.start(error)) {
        remove_termination_handlers();
        s.backend = nullptr;
        return false;
    }
    s.initialized = true;
    s.cursor_shape = system_cursor(SystemCursor::arrow);
    return true;
}

void destroy_all_windows() {
    for (WindowId id : std::vector<WindowId>(state().top_levels))
        destroy_window(id);
}

void stop() {
    State& s = state();
    if (!s.initialized)
        return;
    if (s.backend->stop)
        s.backend->stop();
    remove_termination_handlers();
    s = State{};
}

void set_message_box_fallback(MessageBoxFunction show) {
    g_message_box_fallback = show;
}

} // namespace core

bool is_initialized() {
    return core::state().initialized;
}

std::string_view backend_name() {
    const core::State& s = core::state();
    return s.backend ? std::string_view(s.backend->name) : std::string_view();
}

// Reading the clock is also when pictures drawn by a program busy in a loop
// (an animation that takes no messages) reach the screen, about 60 times a
// second.
uint32_t tick_count_ms() {
    core::State& s = core::state();
    if (s.initialized)
        core::take_termination_request();
    if (s.backend && s.backend->clock_read)
        s.backend->clock_read();
    uint32_t t = core::now();
    if (s.initialized && t - s.last_present_ms >= 16) {
        s.last_present_ms = t;
        present_pending();
    }
    return t;
}

uint32_t random_seed_ms() {
    const core::State& s = core::state();
    if (s.backend && s.backend->virtual_clock)
        return core::now();
    return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count());
}

int screen_count() {
    const core::State& s = core::state();
    if (s.backend && s.backend->screen_count)
        return s.backend->screen_count();
    return s.initialized ? 1 : 0;
}

bool screen_info(int index, ScreenInfo& out) {
    const core::State& s = core::state();
    if (index < 0 || index >= screen_count())
        return false;
    if (s.backend && s.backend->screen_info)
        return s.backend->screen_info(index, out);
    out.bounds = {0, 0, 1024, 768};
    out.work_area = out.bounds;
    out.depth = 32;
    out.scale = 1;
    return true;
}

MessageBoxResult message_box(WindowId owner, std::string_view text, std::string_view caption,
                             MessageBoxStyle style) {
    MessageBoxResult fallback =
        style == MessageBoxStyle::error_ok_cancel ? MessageBoxResult::cancel : MessageBoxResult::ok;
    const core::State& s = core::state();
    if (!s.initialized)
        return fallback;
    core::MessageBoxFunction show =
        s.backend->message_box ? s.backend->message_box : g_message_box_fallback;
    if (!show)
        return fallback;
    if (termination_signal() != 0) {
        // The program is asked to end: nobody may be there to answer, so
        // the box is not shown; its text goes to stderr instead of being lost.
        std::string shown = std::string(caption) + "|" + std::string(text);
        for (char& c : shown) {
            if (c == '\n' || c == '\r')
                c = ' ';
        }
        std::fprintf(stderr, "message box (not shown, the program is ending): %s -> %s\n",
                     shown.c_str(), fallback == MessageBoxResult::ok ? "OK" : "Cancel");
        return fallback;
    }
    // The owner cannot be used while the box is up; a destroyed owner is none.
    WindowId valid_owner = is_window(owner) ? top_level_of(owner) : 0;
    bool was_enabled = valid_owner && is_enabled(valid_owner);
    if (was_enabled)
        enable_window(valid_owner, false);
    MessageBoxResult r = show(valid_owner, text, caption, style);
    if (was_enabled && is_window(valid_owner)) {
        enable_window(valid_owner, true);
        set_active_window(valid_owner);
    }
    return r;
}

void beep() {
    const core::State& s = core::state();
    if (s.initialized && s.backend->beep)
        s.backend->beep();
}

} // namespace platform

namespace platform::core {
// The clock as the core reads it: reading it here never moves a virtual clock.
uint32_t now() {
    const State& s = state();
    if (s.backend && s.backend->ticks_ms)
        return s.backend->ticks_ms();
    return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - g_start)
                        .count());
}
} // namespace platform::core
