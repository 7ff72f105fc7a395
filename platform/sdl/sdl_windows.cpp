// Native top-level windows: one SDL window per platform top-level window,
// shown at the backend's integer scale.
#include "platform/sdl/sdl_state.h"
#include "platform/sdl/sdl_x11_errors.h"
#include "platform/sdl/sdl_x11_query.h"

namespace platform::sdl {

namespace {

// Every window starts hidden and appears through show_window. Pop-ups are borderless and kept off
// the taskbar; other windows lose the border when they have neither a caption nor a modal frame.
Uint32 sdl_flags(uint32_t styles) {
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (styles & style::popup)
        flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR;
    else if (!(styles & (style::caption | style::modal_frame)))
        flags |= SDL_WINDOW_BORDERLESS;
    if (styles & style::resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (styles & style::topmost)
        flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    return flags;
}

// Converts an unscaled frame to window-system pixels: at scale 2, {10, 20, 110, 70} becomes x 20,
// y 40, w 200, h 100.
SDL_Rect scaled(const Rect& r) {
    const int s = state().scale;
    return {r.left * s, r.top * s, r.width() * s, r.height() * s};
}

} // namespace

// Rejects a zero or negative size before asking SDL. On success the window is recorded both under
// our id and under SDL's id, which the event code maps back.
bool create_window(const backend::NativeWindow& spec, std::string& error) {
    if (spec.frame.width() <= 0 || spec.frame.height() <= 0) {
        error = "a window needs a positive size";
        return false;
    }
    SDL_Rect at = scaled(spec.frame);
    SDL_Window* w =
        SDL_CreateWindow(spec.title.c_str(), at.x, at.y, at.w, at.h, sdl_flags(spec.styles));
    if (!w) {
        error = std::string("cannot create a window: ") + SDL_GetError();
        return false;
    }
    NativeWindowState& n = state().windows[spec.window];
    n.window = spec.window;
    n.sdl = w;
    n.frame = spec.frame;
    n.styles = spec.styles;
    state().by_sdl_id[SDL_GetWindowID(w)] = spec.window;
    // SDL may have put Xlib's default error handler back while it created the window.
    keep_x11_error_handler();
    // Only a modal frame is tied to its owner, and only when the owner is one of our windows.
    if (NativeWindowState* owner = native(spec.owner); owner && (spec.styles & style::modal_frame))
        SDL_SetWindowModalFor(w, owner->sdl);
    return true;
}

void destroy_window(WindowId window) {
    NativeWindowState* n = native(window);
    if (!n)
        return;
    // The SDL id is read while the SDL window still exists. After this, late events for that id
    // map to no window and are ignored.
    state().by_sdl_id.erase(SDL_GetWindowID(n->sdl));
    SDL_DestroyWindow(n->sdl);
    keep_x11_error_handler();
    state().windows.erase(window);
    if (state().mouse_window == window)
        state().mouse_window = 0;
}

void show_window(WindowId window, bool shown) {
    if (NativeWindowState* n = native(window)) {
        if (shown)
            SDL_ShowWindow(n->sdl);
        else
            SDL_HideWindow(n->sdl);
        keep_x11_error_handler();
    }
}

void set_frame(WindowId window, const Rect& frame) {
    NativeWindowState* n = native(window);
    if (!n || frame.width() <= 0 || frame.height() <= 0)
        return;
    // Only what changed is sent to SDL. The frame is stored unscaled, whatever size SDL later
    // reports.
    SDL_Rect at = scaled(frame);
    if (frame.width() != n->frame.width() || frame.height() != n->frame.height())
        SDL_SetWindowSize(n->sdl, at.w, at.h);
    if (frame.left != n->frame.left || frame.top != n->frame.top)
        SDL_SetWindowPosition(n->sdl, at.x, at.y);
    n->frame = frame;
}

void set_title(WindowId window, std::string_view title) {
    // The title is copied into a std::string because a string_view need not end in a null byte.
    if (NativeWindowState* n = native(window))
        SDL_SetWindowTitle(n->sdl, std::string(title).c_str());
}

void raise_window(WindowId window) {
    NativeWindowState* n = native(window);
    if (!n)
        return;
    SDL_RaiseWindow(n->sdl);
    // A window manager gives the raised window the keyboard focus. Without
    // one, the focus stays where it fell when our focused window was hidden
    // (nowhere), and keys would reach no window; it is taken then, but never
    // from another program.
    bool free = false;
    // x11_focus_free returns false when there is no X connection, so on other window systems the
    // focus is left to them.
    if (!(n->styles & (style::popup | style::no_activate)) && x11_focus_free(free) && free)
        SDL_SetWindowInputFocus(n->sdl);
}

} // namespace platform::sdl
