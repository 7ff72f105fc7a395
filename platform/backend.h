// The table of operations a backend fills in, and the entries through which
// a backend hands its native input to the platform core. Only backends
// (platform/sdl, platform/headless) include this file; the runtime does not.
//
// Coordinates a backend sees are "frame" coordinates of a top-level window:
// (0, 0) is the top-left of its surface, which holds the frame band (menu
// bar) above the client area. The surface is a 32-bit 0x00RRGGBB bitmap.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::backend {

struct NativeWindow {
    WindowId window = 0;
    Rect frame; // surface rectangle in screen coordinates
    std::string title;
    uint32_t styles = 0;
    WindowId owner = 0;
};

struct CursorShape {
    SystemCursor system = SystemCursor::arrow;
    bool custom = false;
    const uint32_t* argb = nullptr; // 32 x 32 pixels, 0xAARRGGBB, when custom
    Point hot_spot;
};

// Every operation may be left empty (nullptr) when the backend has nothing
// to do for it; the core then uses a sensible default.
struct Backend {
    const char* name = "";
    bool (*start)(std::string& error) = nullptr;
    void (*stop)() = nullptr;

    // Native top-level windows. create may fail (false + reason).
    bool (*create_window)(const NativeWindow& spec, std::string& error) = nullptr;
    void (*destroy_window)(WindowId window) = nullptr;
    void (*show_window)(WindowId window, bool shown) = nullptr;
    void (*set_frame)(WindowId window, const Rect& frame) = nullptr;
    void (*set_title)(WindowId window, std::string_view title) = nullptr;
    void (*raise_window)(WindowId window) = nullptr;
    // Shows the changed part (`dirty`, frame coordinates) of the window's surface.
    void (*present)(WindowId window, const BitmapInfo& surface, const Rect& dirty) = nullptr;

    // Moves native events into the core (through the input_* entries below)
    // without waiting.
    void (*pump)() = nullptr;
    // Waits up to `timeout_ms` (-1: no limit) for native events and moves
    // them into the core. Headless: advances the virtual clock instead.
    void (*wait)(int32_t timeout_ms) = nullptr;
    // A peek found nothing to return (headless: a step of the virtual clock).
    void (*idle)() = nullptr;
    uint32_t (*ticks_ms)() = nullptr;
    // Whether ticks_ms is a virtual clock (headless): random numbers are
    // then seeded from it, so that runs repeat.
    bool virtual_clock = false;
    // The program read the clock through tick_count_ms() (headless: a small
    // step of the virtual clock, so that loops waiting for time end).
    void (*clock_read)() = nullptr;

    // The buttons held on the pointing device at this moment (bit 0 left,
    // bit 1 right, bit 2 middle), asked of the device itself: a program that
    // polls the button while it takes no messages sees the release before
    // the release's event is taken in. Empty: the state of the events taken.
    uint32_t (*mouse_buttons_now)() = nullptr;

    void (*set_cursor)(const CursorShape& shape, bool visible) = nullptr;
    void (*warp_cursor)(Point screen) = nullptr;
    int (*screen_count)() = nullptr;
    bool (*screen_info)(int index, ScreenInfo& out) = nullptr;

    // Empty: the box drawn with the standard controls, which start-up installs.
    MessageBoxResult (*message_box)(WindowId owner, std::string_view text, std::string_view caption,
                                    MessageBoxStyle style) = nullptr;
    void (*beep)() = nullptr;

    // Sound output: the backend pulls mixed samples with mix_audio() from
    // its own audio thread between lock_audio/unlock_audio of the core.
    bool (*audio_open)(std::string& error) = nullptr;
    void (*audio_close)() = nullptr;

    // Whether MIDI goes to the recording port (headless) instead of ALSA.
    bool records_midi = false;
    // Whether shell_open only records the target instead of starting xdg-open.
    bool records_shell = false;
};

// ---- Entries for backends: native input into the core ----------------------
// `window` is the top-level window, `frame_pos` in its frame coordinates.
void input_mouse_move(WindowId window, Point frame_pos);
// button: 0 left, 1 right, 2 middle.
void input_mouse_button(WindowId window, Point frame_pos, int button, bool down);
void input_mouse_wheel(WindowId window, Point frame_pos, int32_t delta);
// A key by virtual key code (platform::key); `repeat` for auto-repeat.
void input_key(uint32_t virtual_key, bool down, bool repeat);
void input_text(uint32_t code_point);
void input_close_request(WindowId window);
void input_focus(WindowId window, bool gained);
void input_moved(WindowId window, Point frame_origin_screen);
void input_resized(WindowId window, int32_t frame_width, int32_t frame_height);
void input_expose(WindowId window);
void input_display_changed();
void input_quit(); // the session asks the program to end (closes its windows)

// The top-level window's 32-bit surface (frame coordinates).
bool window_surface(WindowId window, BitmapInfo& out);
// Repaints every invalid window now (before a snapshot).
void update_all_windows();
// The virtual clock (headless) / the real one (sdl), as the core sees it.
uint32_t core_ticks();
// True while posted or input messages wait in the queue.
bool queue_has_messages();
// How many messages peek/wait have handed out so far (to tell idle spells apart).
uint64_t messages_taken();
// The earliest time a timer is due, or false when there is none.
bool next_timer_due(uint32_t& at_ms);
// A descriptor that becomes readable when a termination request arrives
// (-1 before initialize). A backend whose wait blocks must watch it.
int termination_wake_fd();

// Fills `out` with `count` mixed 8-bit samples at sound_rate (128 = silence)
// and advances the playing buffers. Safe to call from an audio thread: it
// takes the audio lock itself (the lock is recursive, so a caller may also
// hold it around the call with lock_audio/unlock_audio).
void mix_audio(uint8_t* out, size_t count);
// Closes the backend's sound device once nothing has played for a while
// (the next play opens it again). Returns the milliseconds after which it
// wants to be asked again, -1 when the device is closed. The message queue
// calls it and bounds its waits by the result.
int32_t close_idle_audio();
void lock_audio();
void unlock_audio();

} // namespace platform::backend

namespace platform::backend {
// The backends that exist in this build. platform/sdl defines
// sdl_backend(); platform start-up calls it only when that folder is built.
const Backend* headless_backend();
const Backend* sdl_backend();
} // namespace platform::backend
