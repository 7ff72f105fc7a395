/*
 * Bitmaps live in a handle table. create_bitmap checks depth and size, allocates zeroed rows
 * padded to 4-byte multiples and, for depths up to 8, a palette of 2^bpp entries. Single-pixel
 * access goes through read_pixel and write_pixel, which decode each depth's byte layout, and
 * palette depths store the index of the nearest palette colour. Every change to pixels or palette
 * bumps version. resize_bitmap keeps the overlapping pixels.
 */
#include "platform/base/handles.h"
#include "platform/draw/bitmap_store.h"

#include <cstring>

namespace platform {
namespace draw {

namespace {
base::HandleTable<Bitmap>& bitmaps() {
    static base::HandleTable<Bitmap> table;
    return table;
}

bool valid_depth(int32_t bpp) {
    return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
}
} // namespace

Bitmap* find_bitmap(BitmapId id) {
    return bitmaps().get(id);
}

// The depth stays the same. For each row that fits in both sizes, the bytes that fit in both
// strides are copied and the rest of the new storage is zero. Shrinking a 10x10 bitmap to 4x4
// keeps its top-left 4x4 pixels.
bool resize_bitmap(BitmapId id, int32_t width, int32_t height) {
    Bitmap* b = find_bitmap(id);
    if (!b || width <= 0 || height <= 0 || width > max_bitmap_side || height > max_bitmap_side)
        return false;
    int32_t stride = bitmap_stride(width, b->bpp);
    std::vector<uint8_t> pixels(size_t(stride) * size_t(height));
    int32_t rows = std::min(height, b->height);
    int32_t bytes = std::min(stride, b->stride);
    for (int32_t y = 0; y < rows; ++y)
        std::memcpy(pixels.data() + size_t(y) * stride, b->pixels.data() + size_t(y) * b->stride,
                    size_t(bytes));
    b->pixels.swap(pixels);
    b->width = width;
    b->height = height;
    b->stride = stride;
    ++b->version;
    return true;
}

// The leftmost pixel sits in the high bits of its byte: at 1 bpp, x=10 reads bit 5 of byte 1, and
// at 4 bpp an even x takes the high nibble. 16-bit pixels are little-endian 5-5-5 values and
// 24-bit pixels are stored blue, green, red. The default case covers 32 bpp, where the high byte
// is dropped.
Color read_pixel(const Bitmap& b, const uint8_t* row, int32_t x) {
    switch (b.bpp) {
    case 1:
        return b.palette[(row[x >> 3] >> (7 - (x & 7))) & 1];
    case 4:
        return b.palette[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15];
    case 8:
        return b.palette[row[x]];
    case 16: {
        uint16_t v = uint16_t(row[2 * x] | (row[2 * x + 1] << 8));
        return from_555(v);
    }
    case 24:
        return rgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    default: {
        uint32_t v;
        std::memcpy(&v, row + 4 * x, 4);
        return v & 0xFFFFFF;
    }
    }
}

// It uses squared RGB distance. Ties keep the lower index because the comparison is strict, an
// exact match stops the search, and an empty palette gives 0.
uint32_t nearest_index(const Bitmap& b, Color c) {
    uint32_t best = 0;
    int64_t best_distance = INT64_MAX;
    for (uint32_t i = 0; i < b.palette.size(); ++i) {
        int dr = int(red_of(c)) - red_of(b.palette[i]);
        int dg = int(green_of(c)) - green_of(b.palette[i]);
        int db = int(blue_of(c)) - blue_of(b.palette[i]);
        int64_t d = int64_t(dr) * dr + int64_t(dg) * dg + int64_t(db) * db;
        if (d < best_distance) {
            best_distance = d;
            best = i;
            if (d == 0)
                break;
        }
    }
    return best;
}

// At 1 bpp the bit is set exactly when the nearest entry is index 1. At 4 bpp the neighbouring
// nibble is preserved. At 32 bpp the high byte is written as zero.
void write_pixel(Bitmap& b, uint8_t* row, int32_t x, Color c) {
    switch (b.bpp) {
    case 1: {
        uint8_t bit = uint8_t(0x80 >> (x & 7));
        if (nearest_index(b, c))
            row[x >> 3] |= bit;
        else
            row[x >> 3] &= uint8_t(~bit);
        break;
    }
    case 4: {
        uint8_t i = uint8_t(nearest_index(b, c));
        uint8_t& cell = row[x >> 1];
        cell = (x & 1) ? uint8_t((cell & 0xF0) | i) : uint8_t((cell & 0x0F) | (i << 4));
        break;
    }
    case 8:
        row[x] = uint8_t(nearest_index(b, c));
        break;
    case 16: {
        uint16_t v = to_555(c);
        row[2 * x] = uint8_t(v);
        row[2 * x + 1] = uint8_t(v >> 8);
        break;
    }
    case 24:
        row[3 * x] = blue_of(c);
        row[3 * x + 1] = green_of(c);
        row[3 * x + 2] = red_of(c);
        break;
    default: {
        uint32_t v = c & 0xFFFFFF;
        std::memcpy(row + 4 * x, &v, 4);
    }
    }
}

} // namespace draw

using draw::Bitmap;

// Each row is rounded up to whole 32-bit words, computed in 64 bits. For example, width 10 at 24
// bpp is 240 bits, which becomes 8 words or 32 bytes, and width 10 at 1 bpp takes 4 bytes.
int32_t bitmap_stride(int32_t width, int32_t bits_per_pixel) {
    return int32_t(((int64_t(width) * bits_per_pixel + 31) / 32) * 4);
}

// error is written only on failure. Palette entries past palette_size stay 0, surplus entries are
// ignored and every entry loses its high byte.
BitmapId create_bitmap(int32_t width, int32_t height, int32_t bits_per_pixel, const Color* palette,
                       size_t palette_size, std::string& error) {
    if (!draw::valid_depth(bits_per_pixel)) {
        error =
            "bitmap depth " + std::to_string(bits_per_pixel) + " is not one of 1, 4, 8, 16, 24, 32";
        return 0;
    }
    if (width <= 0 || height <= 0 || width > max_bitmap_side || height > max_bitmap_side ||
        int64_t(width) * height > max_bitmap_pixels) {
        error = "bitmap size " + std::to_string(width) + " x " + std::to_string(height) +
                " is out of range";
        return 0;
    }
    auto b = std::make_unique<Bitmap>();
    b->width = width;
    b->height = height;
    b->bpp = bits_per_pixel;
    b->stride = bitmap_stride(width, bits_per_pixel);
    b->pixels.assign(size_t(b->stride) * size_t(height), 0);
    if (bits_per_pixel <= 8) {
        b->palette.assign(size_t(1) << bits_per_pixel, 0);
        for (size_t i = 0; palette && i < palette_size && i < b->palette.size(); ++i)
            b->palette[i] = palette[i] & 0xFFFFFF;
    }
    BitmapId id = draw::bitmaps().add(std::move(b));
    if (!id)
        error = "too many bitmaps";
    return id;
}

bool destroy_bitmap(BitmapId bitmap) {
    return draw::bitmaps().remove(bitmap);
}

// out.pixels points into the bitmap's own storage, which resize_bitmap replaces and destroy_bitmap
// releases.
bool bitmap_info(BitmapId bitmap, BitmapInfo& out) {
    Bitmap* b = draw::find_bitmap(bitmap);
    if (!b)
        return false;
    out.width = b->width;
    out.height = b->height;
    out.bits_per_pixel = b->bpp;
    out.stride = b->stride;
    out.pixels = b->pixels.data();
    out.palette = b->palette;
    return true;
}

// Only palette bitmaps qualify. Entries past count keep their colours, a null palette is accepted
// only with count 0, and even that bumps version.
bool set_bitmap_palette(BitmapId bitmap, const Color* palette, size_t count) {
    Bitmap* b = draw::find_bitmap(bitmap);
    if (!b || b->palette.empty() || (!palette && count))
        return false;
    for (size_t i = 0; i < count && i < b->palette.size(); ++i)
        b->palette[i] = palette[i] & 0xFFFFFF;
    ++b->version;
    return true;
}

// Coordinates outside the bitmap fail without touching out.
bool bitmap_pixel(BitmapId bitmap, int32_t x, int32_t y, Color& out) {
    Bitmap* b = draw::find_bitmap(bitmap);
    if (!b || x < 0 || y < 0 || x >= b->width || y >= b->height)
        return false;
    out = draw::read_pixel(*b, draw::row_of(*b, y), x);
    return true;
}

// A palette bitmap stores the nearest entry, so reading the pixel back can give a different
// colour.
bool set_bitmap_pixel(BitmapId bitmap, int32_t x, int32_t y, Color c) {
    Bitmap* b = draw::find_bitmap(bitmap);
    if (!b || x < 0 || y < 0 || x >= b->width || y >= b->height)
        return false;
    draw::write_pixel(*b, draw::row_of(*b, y), x, c);
    ++b->version;
    return true;
}

} // namespace platform
