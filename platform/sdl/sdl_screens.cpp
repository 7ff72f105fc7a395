// Screens as the runtime sees them: in unscaled pixels, so a display of
// 2560 x 1440 at scale 2 is a screen of 1280 x 720.
#include "platform/sdl/sdl_state.h"

namespace platform::sdl {

int screen_count() {
    int n = SDL_GetNumVideoDisplays();
    return n > 0 ? n : 0;
}

bool screen_info(int index, ScreenInfo& out) {
    SDL_Rect bounds, usable;
    if (index < 0 || index >= screen_count() || SDL_GetDisplayBounds(index, &bounds) != 0)
        return false;
    if (SDL_GetDisplayUsableBounds(index, &usable) != 0)
        usable = bounds;
    const int s = state().scale;
    auto down = [s](const SDL_Rect& r) {
        return Rect{r.x / s, r.y / s, (r.x + r.w) / s, (r.y + r.h) / s};
    };
    out.bounds = down(bounds);
    out.work_area = down(usable);
    SDL_DisplayMode mode;
    out.depth =
        SDL_GetCurrentDisplayMode(index, &mode) == 0 ? int(SDL_BITSPERPIXEL(mode.format)) : 32;
    if (out.depth == 24)
        out.depth = 32; // 24-bit modes keep a pixel in 32 bits, as the runtime counts
    out.scale = s;
    return true;
}

} // namespace platform::sdl
