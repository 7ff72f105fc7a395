// Mouse cursors: SDL's system shapes, and 32 x 32 colour cursors enlarged
// to the window scale so they keep their size relative to the window.
#include "platform/sdl/sdl_state.h"

#include <map>

namespace platform::sdl {

namespace {

// Each listed shape maps to its SDL cursor; arrow, and any value not listed, gives SDL's arrow.
SDL_SystemCursor sdl_shape(SystemCursor shape) {
    switch (shape) {
    case SystemCursor::ibeam:
        return SDL_SYSTEM_CURSOR_IBEAM;
    case SystemCursor::wait:
        return SDL_SYSTEM_CURSOR_WAIT;
    case SystemCursor::cross:
        return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case SystemCursor::hand:
        return SDL_SYSTEM_CURSOR_HAND;
    case SystemCursor::size_all:
        return SDL_SYSTEM_CURSOR_SIZEALL;
    case SystemCursor::size_ns:
        return SDL_SYSTEM_CURSOR_SIZENS;
    case SystemCursor::size_we:
        return SDL_SYSTEM_CURSOR_SIZEWE;
    case SystemCursor::no:
        return SDL_SYSTEM_CURSOR_NO;
    case SystemCursor::arrow:
        break;
    }
    return SDL_SYSTEM_CURSOR_ARROW;
}

// System cursors are made on first use and cached per shape. Only the latest custom cursor is
// kept, and it is freed when another replaces it.
struct Cursors {
    std::map<SystemCursor, SDL_Cursor*> system;
    SDL_Cursor* custom = nullptr;
};

Cursors& cursors() {
    static Cursors c;
    return c;
}

// Enlarges the 32 x 32 ARGB pixels by nearest neighbour, so each source pixel fills an s x s
// block. With s = 2, destination (5, 3) reads argb[1 * 32 + 2]. The hot spot is scaled the same
// way.
SDL_Cursor* make_custom(const uint32_t* argb, Point hot_spot) {
    const int s = state().scale;
    SDL_Surface* image =
        SDL_CreateRGBSurfaceWithFormat(0, 32 * s, 32 * s, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!image)
        return nullptr;
    for (int y = 0; y < 32 * s; ++y) {
        // Rows are found through the pitch because a surface row may be longer than 32 * s pixels.
        auto* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(image->pixels) + y * image->pitch);
        for (int x = 0; x < 32 * s; ++x)
            row[x] = argb[(y / s) * 32 + x / s];
    }
    SDL_Cursor* c = SDL_CreateColorCursor(image, hot_spot.x * s, hot_spot.y * s);
    SDL_FreeSurface(image);
    return c;
}

} // namespace

void set_cursor(const backend::CursorShape& shape, bool visible) {
    Cursors& c = cursors();
    SDL_Cursor* chosen = nullptr;
    if (shape.custom && shape.argb) {
        SDL_Cursor* made = make_custom(shape.argb, shape.hot_spot);
        if (made) {
            // The new cursor is made current before the old one is freed, so SDL never holds a
            // freed current cursor.
            SDL_SetCursor(made);
            if (c.custom)
                SDL_FreeCursor(c.custom);
            c.custom = made;
            chosen = made;
        }
    }
    // Falls back to the system shape when no custom image was given or building it failed.
    if (!chosen) {
        SDL_Cursor*& cached = c.system[shape.system];
        if (!cached)
            cached = SDL_CreateSystemCursor(sdl_shape(shape.system));
        if (cached)
            SDL_SetCursor(cached);
    }
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void warp_cursor(Point screen) {
    const int s = state().scale;
    // Platform screen coordinates are multiplied by the window scale to get SDL's pixel
    // coordinates.
    SDL_WarpMouseGlobal(screen.x * s, screen.y * s);
}

} // namespace platform::sdl
