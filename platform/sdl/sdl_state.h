// State shared by the files of the sdl backend. Everything here runs on the
// program's one thread except the audio callback (sdl_audio.cpp).
#pragma once

#include "platform/backend.h"

#include <SDL.h>

#include <string>
#include <unordered_map>

namespace platform::sdl {

struct NativeWindowState {
    WindowId window = 0;
    SDL_Window* sdl = nullptr;
    Rect frame; // unscaled, screen coordinates
    uint32_t styles = 0;
};

struct State {
    int scale = 1;
    std::unordered_map<WindowId, NativeWindowState> windows;
    std::unordered_map<uint32_t, WindowId> by_sdl_id; // SDL window id -> ours
    Point last_mouse;                                 // unscaled, frame coordinates
    WindowId mouse_window = 0;
    void* x11_display = nullptr; // SDL's X connection once a window showed it
};

State& state();

// The window of an SDL window id (0 when it is not ours).
WindowId window_of_sdl_id(uint32_t sdl_id);
NativeWindowState* native(WindowId window);

// Backend operations, one file each area.
bool create_window(const backend::NativeWindow& spec, std::string& error);
void destroy_window(WindowId window);
void show_window(WindowId window, bool shown);
void set_frame(WindowId window, const Rect& frame);
void set_title(WindowId window, std::string_view title);
void raise_window(WindowId window);
void present(WindowId window, const BitmapInfo& surface, const Rect& dirty);
void pump();
// The buttons held now, asked of the window system (bit 0 left, 1 right, 2 middle).
uint32_t mouse_buttons_now();
void wait(int32_t timeout_ms);
void set_cursor(const backend::CursorShape& shape, bool visible);
void warp_cursor(Point screen);
int screen_count();
bool screen_info(int index, ScreenInfo& out);
bool audio_open(std::string& error);
void audio_close();

// Virtual key of an SDL key event (0 when the key has none).
uint32_t virtual_key_of(const SDL_Keysym& key);

} // namespace platform::sdl
