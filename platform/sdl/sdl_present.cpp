// Shows a window's surface: the changed rectangle is copied into the SDL
// window surface, each pixel repeated scale x scale times, and only that
// part is sent to the window system.
#include "platform/sdl/sdl_state.h"

#include <algorithm>
#include <cstring>

namespace platform::sdl {

namespace {

// Copies `area` of the 0x00RRGGBB surface to `out`, scaled by `s`; `alpha`
// is ORed into every pixel (formats with an alpha channel want it opaque).
void copy_scaled(const BitmapInfo& surface, const Rect& area, int s, uint8_t* out, int out_pitch,
                 uint32_t alpha) {
    const int w = area.width();
    for (int y = area.top; y < area.bottom; ++y) {
        auto* src = reinterpret_cast<const uint32_t*>(surface.pixels + size_t(y) * surface.stride) +
                    area.left;
        auto* row = reinterpret_cast<uint32_t*>(out + size_t(y) * s * out_pitch) + area.left * s;
        if (s == 1 && alpha == 0) {
            std::memcpy(row, src, size_t(w) * 4);
            continue;
        }
        for (int x = 0; x < w; ++x) {
            const uint32_t v = src[x] | alpha;
            for (int k = 0; k < s; ++k)
                row[x * s + k] = v;
        }
        for (int k = 1; k < s; ++k)
            std::memcpy(reinterpret_cast<uint8_t*>(row) + size_t(k) * out_pitch, row,
                        size_t(w) * s * 4);
    }
}

// The same for a window surface of any other format (slow, rare).
void copy_scaled_mapped(const BitmapInfo& surface, const Rect& area, int s, SDL_Surface* out) {
    for (int y = area.top; y < area.bottom; ++y) {
        auto* src = reinterpret_cast<const uint32_t*>(surface.pixels + size_t(y) * surface.stride);
        for (int x = area.left; x < area.right; ++x) {
            const uint32_t v = src[x];
            SDL_Rect r{x * s, y * s, s, s};
            SDL_FillRect(out, &r,
                         SDL_MapRGB(out->format, uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)));
        }
    }
}

// A resized window can be larger than its scaled surface; the strips beyond
// it are filled with the button-face grey instead of left undefined.
void fill_margins(SDL_Surface* out, int used_w, int used_h) {
    const Uint32 grey = SDL_MapRGB(out->format, 192, 192, 192);
    if (out->w > used_w) {
        SDL_Rect r{used_w, 0, out->w - used_w, out->h};
        SDL_FillRect(out, &r, grey);
    }
    if (out->h > used_h) {
        SDL_Rect r{0, used_h, used_w, out->h - used_h};
        SDL_FillRect(out, &r, grey);
    }
}

} // namespace

void present(WindowId window, const BitmapInfo& surface, const Rect& dirty) {
    NativeWindowState* n = native(window);
    if (!n || !surface.pixels || surface.bits_per_pixel != 32)
        return;
    SDL_Surface* out = SDL_GetWindowSurface(n->sdl);
    if (!out)
        return;
    const int s = state().scale;
    Rect area = dirty.intersected(
        {0, 0, std::min(surface.width, out->w / s), std::min(surface.height, out->h / s)});
    if (area.is_empty())
        return;
    if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0)
        return;
    const Uint32 format = out->format->format;
    if (format == SDL_PIXELFORMAT_RGB888)
        copy_scaled(surface, area, s, static_cast<uint8_t*>(out->pixels), out->pitch, 0);
    else if (format == SDL_PIXELFORMAT_ARGB8888)
        copy_scaled(surface, area, s, static_cast<uint8_t*>(out->pixels), out->pitch, 0xFF000000u);
    else
        copy_scaled_mapped(surface, area, s, out);
    SDL_Rect changed{area.left * s, area.top * s, area.width() * s, area.height() * s};
    const bool at_edge = area.right == surface.width || area.bottom == surface.height;
    if (at_edge && (out->w > surface.width * s || out->h > surface.height * s)) {
        fill_margins(out, surface.width * s, surface.height * s);
        changed = {0, 0, out->w, out->h};
    }
    if (SDL_MUSTLOCK(out))
        SDL_UnlockSurface(out);
    SDL_UpdateWindowSurfaceRects(n->sdl, &changed, 1);
}

} // namespace platform::sdl
