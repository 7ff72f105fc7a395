// Internal: the bitmaps behind BitmapId and the pixel conversions the
// drawing code shares.
#pragma once

#include "platform/draw/draw.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::draw {

struct Bitmap {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bpp = 0;
    int32_t stride = 0;
    std::vector<uint8_t> pixels;
    std::vector<Color> palette; // 2^bpp entries for bpp <= 8
    uint32_t version = 0;       // bumped when pixels or palette change
};

Bitmap* find_bitmap(BitmapId id);
// Changes the size keeping the pixels that still fit (window surfaces).
bool resize_bitmap(BitmapId id, int32_t width, int32_t height);

// Colour of pixel x of a row.
Color read_pixel(const Bitmap& b, const uint8_t* row, int32_t x);
// Stores a colour (palette bitmaps take the nearest entry).
void write_pixel(Bitmap& b, uint8_t* row, int32_t x, Color c);
// Index of the palette entry nearest to `c`.
uint32_t nearest_index(const Bitmap& b, Color c);

inline uint8_t* row_of(Bitmap& b, int32_t y) {
    return b.pixels.data() + size_t(y) * size_t(b.stride);
}
inline const uint8_t* row_of(const Bitmap& b, int32_t y) {
    return b.pixels.data() + size_t(y) * size_t(b.stride);
}

inline Color from_555(uint16_t v) {
    uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
    return ((r << 3 | r >> 2) << 16) | ((g << 3 | g >> 2) << 8) | (b << 3 | b >> 2);
}
inline uint16_t to_555(Color c) {
    return uint16_t(((c >> 19) & 31) << 10 | ((c >> 11) & 31) << 5 | ((c >> 3) & 31));
}

// Writes a rectangle of a bitmap as a PNG file.
bool write_png_part(const Bitmap& b, const Rect& part, const std::string& path, std::string& error);

} // namespace platform::draw
