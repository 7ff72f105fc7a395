// Choosing and starting the backend, the clock, screens, message boxes and
// the beep.
#include "platform/core/printable_text.h"
#include "platform/core/termination.h"
#include "platform/core/window_store.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {
std::chrono::steady_clock::time_point g_start;

const backend::Backend* choose_backend(std::string& error) {
    const char* name = std::getenv("QUILLMOOR_PLATFORM");
    std::string choice = name && *name ? name : "sdl";
    if (choice == "headless")
        return backend::headless_backend();
    if (choice == "sdl") {
        const backend::Backend* b = backend::sdl_backend();
        if (!b)
            error = "the sdl backend is not part of this build (set QUILLMOOR_PLATFORM=headless)";
        return b;
    }
    error = "unknown QUILLMOOR_PLATFORM \"" + printable_text(choice) + "\" (use sdl or headless)";
    return nullptr;
}
} // namespace

bool initialize(std::string& error) {
    core::State& s = core::state();
    if (s.initialized)
        return true;
    const backend::Backend* b = choose_backend(error);
    if (!b)
        return false;
    g_start = std::chrono::steady_clock::now();
    s = core::State{};
    s.backend = b;
    core::install_draw_hooks();
    if (!core::install_termination_handlers()) {
        error = "cannot create the pipe that termination requests wake the program through";
        s.backend = nullptr;
        return false;
    }
    if (b->start && !b->start(error)) {
        core::remove_termination_handlers();
        s.backend = nullptr;
        return false;
    }
    s.initialized = true;
    s.cursor_shape = system_cursor(SystemCursor::arrow);
    return true;
}

void shutdown() {
    core::State& s = core::state();
    if (!s.initialized)
        return;
    for (WindowId id : std::vector<WindowId>(s.top_levels))
        destroy_window(id);
    midi_close();
    sound_device_close();
    if (s.backend->stop)
        s.backend->stop();
    core::remove_termination_handlers();
    s = core::State{};
}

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
    if (!s.initialized || !s.backend->message_box)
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
    MessageBoxResult r = s.backend->message_box(valid_owner, text, caption, style);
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

namespace platform::backend {
#ifndef QUILLMOOR_HAVE_SDL_BACKEND
const Backend* sdl_backend() {
    return nullptr;
}
#endif
} // namespace platform::backend
