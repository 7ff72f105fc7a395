// The sdl backend's table of operations, its start and stop, and the small
// services that need no file of their own (clock, beep). It has no message
// box of its own: platform start-up gives it the one drawn with the
// platform's controls, which looks like the rest of the program and keeps
// its windows painting while it waits.
#include "platform/sdl/sdl_scale.h"
#include "platform/sdl/sdl_state.h"
#include "platform/sdl/sdl_x11_errors.h"
#include "platform/sdl/sdl_x11_probe.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace platform::sdl {

State& state() {
    static State s;
    return s;
}

WindowId window_of_sdl_id(uint32_t sdl_id) {
    auto it = state().by_sdl_id.find(sdl_id);
    return it == state().by_sdl_id.end() ? 0 : it->second;
}

NativeWindowState* native(WindowId window) {
    auto it = state().windows.find(window);
    return it == state().windows.end() ? nullptr : &it->second;
}

namespace {

// SDL's video drivers that show nothing: a program on one of them could
// never be seen nor answered.
bool shows_nothing(const std::string& driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

constexpr const char* kUseHeadless = "; run under a desktop or use QUILLMOOR_PLATFORM=headless";

// Starts SDL's video. Without a display this fails with a reason the
// program can print before it exits.
bool start(std::string& error) {
    int scale_setting = 0;
    if (!read_scale_setting(std::getenv("QUILLMOOR_SCALE"), scale_setting, error))
        return false;
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Window surfaces straight through the X server: no GL context, quick to
    // create, and nothing polls while the program is idle.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // SIGTERM and SIGINT are the platform's termination requests; SDL's own
    // handlers would turn them into a quit event that only closes windows.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const char* chosen_driver = std::getenv("SDL_VIDEODRIVER");
    const bool asked_for_driver = chosen_driver && *chosen_driver;
    if (!asked_for_driver && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        error =
            std::string("no display: neither DISPLAY nor WAYLAND_DISPLAY is set") + kUseHeadless;
        return false;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        const std::string x11 = x11_display_problem();
        error = "no display: " +
                (x11.empty() ? "cannot open the window system (" + std::string(SDL_GetError()) + ")"
                             : x11) +
                kUseHeadless;
        return false;
    }
    // A driver that shows nothing is no display, whether SDL fell back to it
    // or SDL_VIDEODRIVER asked for it.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (shows_nothing(driver)) {
        SDL_Quit();
        const std::string x11 = asked_for_driver ? std::string() : x11_display_problem();
        error = "no display: " +
                (!x11.empty()       ? x11
                 : asked_for_driver ? "SDL_VIDEODRIVER chose SDL's \"" + driver +
                                          "\" video driver, which shows nothing"
                                    : "SDL found only its \"" + driver + "\" video driver") +
                kUseHeadless;
        return false;
    }
    if (driver == "x11")
        install_x11_error_handler();
    SDL_Rect bounds{0, 0, design_width, design_height};
    SDL_GetDisplayBounds(0, &bounds);
    state() = State{};
    state().scale = choose_scale(bounds.w, bounds.h, scale_setting);
    return true;
}

void stop() {
    audio_close();
    for (auto& [id, w] : state().windows)
        SDL_DestroyWindow(w.sdl);
    state() = State{};
    keep_x11_error_handler();
    SDL_Quit();
}

uint32_t ticks_ms() {
    return uint32_t(SDL_GetTicks64());
}

// A short soft tone through the sound device; without one, the terminal bell.
void beep() {
    static SoundId tone = 0;
    std::string error;
    if (!tone && platform::sound_device_open(error)) {
        std::vector<uint8_t> samples(sound_rate / 8);
        for (size_t i = 0; i < samples.size(); ++i) {
            double fade = 1.0 - double(i) / double(samples.size());
            double wave = std::sin(2 * M_PI * 880.0 * double(i) / sound_rate);
            samples[i] = uint8_t(128 + std::lround(40 * fade * wave));
        }
        tone = platform::sound_create(samples.data(), samples.size(), error);
    }
    if (!tone || !platform::sound_play(tone, false)) {
        std::fputc('\a', stderr);
        std::fflush(stderr);
    }
}

backend::Backend make_backend() {
    backend::Backend b;
    b.name = "sdl";
    b.start = start;
    b.stop = stop;
    b.create_window = create_window;
    b.destroy_window = destroy_window;
    b.show_window = show_window;
    b.set_frame = set_frame;
    b.set_title = set_title;
    b.raise_window = raise_window;
    b.present = present;
    b.pump = pump;
    b.mouse_buttons_now = mouse_buttons_now;
    b.wait = wait;
    b.ticks_ms = ticks_ms;
    b.set_cursor = set_cursor;
    b.warp_cursor = warp_cursor;
    b.screen_count = screen_count;
    b.screen_info = screen_info;
    b.beep = beep;
    b.audio_open = audio_open;
    b.audio_close = audio_close;
    return b;
}

} // namespace

} // namespace platform::sdl

namespace platform::backend {

const Backend* sdl_backend() {
    static const Backend table = platform::sdl::make_backend();
    return &table;
}

} // namespace platform::backend
