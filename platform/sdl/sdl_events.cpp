// Moves SDL's events into the platform core, mapping window coordinates
// back to unscaled frame coordinates. wait() blocks until input or a
// termination request arrives, so an idle program uses no CPU; timers bound
// the wait from the core's side.
#include "platform/sdl/sdl_state.h"
#include "platform/sdl/sdl_x11_query.h"
#include "platform/sdl/sdl_x11_wait.h"

#include <algorithm>
#include <poll.h>

namespace platform::sdl {

namespace {

// A window that lost the keyboard focus in the current batch of events.
WindowId pending_focus_loss = 0;

// Focus that moved from a window to one of our own pop-ups (a menu or a
// drop-down list the pointer went onto) is no loss of activation.
void settle_focus() {
    const WindowId lost = pending_focus_loss;
    pending_focus_loss = 0;
    if (!lost)
        return;
    if (SDL_Window* now = SDL_GetKeyboardFocus()) {
        NativeWindowState* n = native(window_of_sdl_id(SDL_GetWindowID(now)));
        if (n && (n->window == lost || (n->styles & (style::popup | style::no_activate))))
            return;
    }
    backend::input_focus(lost, false);
}

Point unscaled(int x, int y) {
    const int s = state().scale;
    // Floor division: a point left of or above the window stays negative.
    auto down = [s](int v) { return v >= 0 ? v / s : -((-v + s - 1) / s); };
    return {down(x), down(y)};
}

void on_window_event(const SDL_WindowEvent& e) {
    WindowId window = window_of_sdl_id(e.windowID);
    NativeWindowState* n = native(window);
    if (!n)
        return;
    switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
        backend::input_close_request(window);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        // Menus and drop-down lists never take the activation, even where
        // the keyboard focus follows the pointer onto them.
        if (!(n->styles & (style::popup | style::no_activate)))
            backend::input_focus(window, true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (!(n->styles & (style::popup | style::no_activate)))
            pending_focus_loss = window; // decided once the batch of events is in
        break;
    case SDL_WINDOWEVENT_MOVED: {
        Point at = unscaled(e.data1, e.data2);
        if (at.x != n->frame.left || at.y != n->frame.top) {
            n->frame = n->frame.translated(at.x - n->frame.left, at.y - n->frame.top);
            backend::input_moved(window, at);
        }
        break;
    }
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        Point size = unscaled(e.data1, e.data2);
        if (size.x != n->frame.width() || size.y != n->frame.height()) {
            n->frame.right = n->frame.left + size.x;
            n->frame.bottom = n->frame.top + size.y;
            backend::input_resized(window, size.x, size.y);
        }
        backend::input_expose(window);
        break;
    }
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
        backend::input_expose(window);
        break;
    case SDL_WINDOWEVENT_LEAVE:
        if (state().mouse_window == window)
            state().mouse_window = 0;
        break;
    default:
        break;
    }
}

int button_index(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

// Hands each code point of UTF-8 typed text to the core.
void on_text(const char* text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        uint32_t cp = *p;
        int extra = cp >= 0xF0 ? 3 : cp >= 0xE0 ? 2 : cp >= 0xC0 ? 1 : 0;
        if (extra)
            cp &= 0x3F >> extra;
        ++p;
        for (int i = 0; i < extra && (*p & 0xC0) == 0x80; ++i, ++p)
            cp = (cp << 6) | (*p & 0x3F);
        backend::input_text(cp);
    }
}

void handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_WINDOWEVENT:
        on_window_event(e.window);
        break;
    case SDL_MOUSEMOTION:
        if (WindowId w = window_of_sdl_id(e.motion.windowID)) {
            state().mouse_window = w;
            state().last_mouse = unscaled(e.motion.x, e.motion.y);
            backend::input_mouse_move(w, state().last_mouse);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        WindowId w = window_of_sdl_id(e.button.windowID);
        int button = button_index(e.button.button);
        if (w && button >= 0) {
            state().mouse_window = w;
            state().last_mouse = unscaled(e.button.x, e.button.y);
            backend::input_mouse_button(w, state().last_mouse, button,
                                        e.type == SDL_MOUSEBUTTONDOWN);
        }
        break;
    }
    case SDL_MOUSEWHEEL:
        if (WindowId w = window_of_sdl_id(e.wheel.windowID)) {
            int notches = e.wheel.y;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
                notches = -notches;
            if (notches)
                backend::input_mouse_wheel(w, state().last_mouse, notches * 120);
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (uint32_t vk = virtual_key_of(e.key.keysym))
            backend::input_key(vk, e.type == SDL_KEYDOWN, e.key.repeat != 0);
        break;
    case SDL_TEXTINPUT:
        on_text(e.text.text);
        break;
    case SDL_DISPLAYEVENT:
        backend::input_display_changed();
        break;
    case SDL_QUIT:
        backend::input_quit();
        break;
    default:
        break;
    }
}

} // namespace

uint32_t mouse_buttons_now() {
    // Asks the X server (not SDL's event state), so a release still waiting
    // in the queue already counts.
    if (uint32_t buttons = 0; x11_pointer_buttons(buttons))
        return buttons;
    const Uint32 held = SDL_GetGlobalMouseState(nullptr, nullptr);
    return ((held & SDL_BUTTON_LMASK) ? 1u : 0u) | ((held & SDL_BUTTON_RMASK) ? 2u : 0u) |
           ((held & SDL_BUTTON_MMASK) ? 4u : 0u);
}

void pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        handle(e);
    settle_focus();
}

// How long SDL's own wait may block at a time on a window system other
// than X11, where the wake-up pipe of termination requests cannot be
// watched together with the window system's events.
constexpr int32_t kForeignWaitStepMs = 100;

void wait(int32_t timeout_ms) {
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
        pump();
        return;
    }
    const int wake_fd = backend::termination_wake_fd();
    if (wait_for_x11_input(timeout_ms, wake_fd)) {
        pump();
        return;
    }
    if (state().windows.empty()) {
        // No window: only a termination request or a timer can be waited
        // for, and SDL's own wait would poll every millisecond meanwhile.
        pollfd p{wake_fd, POLLIN, 0};
        poll(&p, wake_fd >= 0 ? 1 : 0, timeout_ms);
        pump();
        return;
    }
    SDL_Event e;
    const int32_t step =
        timeout_ms < 0 ? kForeignWaitStepMs : std::min(timeout_ms, kForeignWaitStepMs);
    if (SDL_WaitEventTimeout(&e, step))
        handle(e);
    pump();
}

} // namespace platform::sdl
