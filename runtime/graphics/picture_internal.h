// The Picture object and its bitmap, shared by the files of pictures.
#pragma once

#include "runtime/graphics/graphics.h"
#include "runtime/objects/objects.h"

namespace rt::graphics {

// A stored picture refers to its item's pixels and, once prepared, owns a
// 32-bit bitmap made from them (converted once, so that drawing copies
// 32-bit rows) and, after a transparent draw, the 1-bit mask of its white
// pixels. An off-screen picture owns the bitmap it is drawn into.
struct PictureBitmap {
    bool stored = false;
    PictureItem item;              // stored pictures
    platform::BitmapId bitmap = 0; // prepared / off-screen bitmap
    platform::BitmapId mask = 0;   // stored: white pixels (1), built on demand
    int32_t width = 0;
    int32_t height = 0;
};

struct PictureObject {
    Object header;
    int32_t transparent;
    PictureBitmap* bitmap; // nullptr: no bitmap (an empty picture)
    Object* graphics;      // the picture's own Graphics, created on first use
};

ClassRecord* picture_class();
PictureObject* as_picture(Object* object);

// A 1-bit mask (colour 0 black, 1 white) with a 1 for each pixel whose
// colour in `bitmap` is pure white. `blacken` also turns those pixels of
// `bitmap` black. 0 when the bitmap cannot be read.
platform::BitmapId build_white_mask(platform::BitmapId bitmap, bool blacken);

// The colour table of an off-screen picture of `depth` bits (1, 4 or 8);
// empty for the other depths.
std::vector<platform::Color> offscreen_palette(int32_t depth);

} // namespace rt::graphics
