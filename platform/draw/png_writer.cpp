// PNG files of bitmaps (8-bit RGB) through libpng.
#include "platform/draw/bitmap_store.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace platform {

namespace {
// Writes rows of 0x00RRGGBB colours; false + reason on failure.
bool write_rgb_png(const std::string& path, int32_t width, int32_t height,
                   const std::vector<std::vector<uint8_t>>& rows, std::string& error) {
    // The file is opened in binary mode, and every return path below closes it.
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot create \"" + path + "\"";
        return false;
    }
    // No error callbacks are given, so libpng reports errors by jumping back to the setjmp below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        error = "libpng could not start";
        return false;
    }
    // setjmp returns nonzero when a later libpng call fails. It must run after both structs exist
    // and before the first write, so that the cleanup here can free them and close the file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        error = "libpng failed writing \"" + path + "\"";
        return false;
    }
    png_init_io(png, file);
    // Bit depth 8 with RGB colour type means 3 bytes per pixel, matching the rows built in
    // write_png_part.
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (const auto& row : rows)
        png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // fclose flushes buffered data, so its failure means the file may be incomplete even though
    // libpng succeeded.
    bool ok = std::fclose(file) == 0;
    if (!ok)
        error = "cannot finish \"" + path + "\"";
    return ok;
}
} // namespace

namespace draw {
// A PNG of a rectangle of a bitmap.
bool write_png_part(const Bitmap& b, const Rect& part, const std::string& path,
                    std::string& error) {
    // Clipping to the bitmap keeps every row and column read in range. For example, part
    // {-5,-5,10,10} on an 8x8 bitmap becomes {0,0,8,8}.
    Rect r = part.intersected({0, 0, b.width, b.height});
    if (r.is_empty()) {
        error = "nothing to write: the rectangle is empty";
        return false;
    }
    // Each output row holds width x 3 bytes.
    std::vector<std::vector<uint8_t>> rows(size_t(r.height()),
                                           std::vector<uint8_t>(size_t(r.width()) * 3));
    for (int32_t y = r.top; y < r.bottom; ++y) {
        const uint8_t* row = row_of(b, y);
        uint8_t* out = rows[size_t(y - r.top)].data();
        for (int32_t x = r.left; x < r.right; ++x) {
            // read_pixel yields 0x00RRGGBB whatever the bitmap's depth, and the colour is then
            // split into R, G, B bytes.
            Color c = read_pixel(b, row, x);
            *out++ = red_of(c);
            *out++ = green_of(c);
            *out++ = blue_of(c);
        }
    }
    return write_rgb_png(path, r.width(), r.height(), rows, error);
}
} // namespace draw

// Unlike write_png_part, an unknown bitmap id fails with its own message before any file is
// created.
bool write_png(BitmapId bitmap, const std::string& path, std::string& error) {
    draw::Bitmap* b = draw::find_bitmap(bitmap);
    if (!b) {
        error = "no such bitmap";
        return false;
    }
    return draw::write_png_part(*b, {0, 0, b->width, b->height}, path, error);
}

} // namespace platform
