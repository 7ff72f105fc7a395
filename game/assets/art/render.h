// Turns a picture into pixels: drawn at a scale of 1, 2 or 3 and reduced to
// the 5-5-5 colours the application image stores, so that the PNG shows
// exactly what the game will show.
#pragma once

#include "game/assets/art/picture.h"

#include <cairo.h>

namespace art {

// An RGB24 image surface of the picture at `scale`; the caller destroys it.
cairo_surface_t* render(const Picture& picture, int scale);

// Reduces every pixel of an RGB24 surface to 5 bits per channel and widens
// it back (v = q << 3 | q >> 2), rounding or, with `dither`, with a 4 x 4
// ordered dither.
void reduce_to_555(cairo_surface_t* surface, bool dither);

} // namespace art
