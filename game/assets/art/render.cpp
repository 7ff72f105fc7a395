/*
 * Renders a Picture into a new RGB24 surface, scaled so that the drawing routine works in 1x
 * units, then quantises every pixel in place to 5 bits per channel. With dithering on, each
 * pixel's threshold comes from its position in a 4 x 4 Bayer matrix, except for pixels already
 * exact in 5-5-5, which are simply rounded.
 */
#include "game/assets/art/render.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace art {
namespace {

// Thresholds 0 to 15 in Bayer order; (k + 0.5) / 16 spreads them evenly between 0 and 1.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

uint32_t widen(int q) {
    // Copies the top bits into the low bits so that the range covers 0 to 255 exactly: widen(31) =
    // 248 | 7 = 255.
    return static_cast<uint32_t>(q << 3 | q >> 2);
}

// A colour that 5-5-5 holds exactly is kept, so that flat areas of such a
// colour stay flat under dithering.
bool is_exact(uint32_t p) {
    for (int shift : {16, 8, 0}) {
        const uint32_t v = p >> shift & 0xFF;
        // For example, v = 99 gives 12, which widens to 96 | 3 = 99, so it is exact; v = 100 also
        // gives 12, and 99 is not 100.
        if (widen(static_cast<int>(v >> 3)) != v)
            return false;
    }
    return true;
}

uint32_t reduce_channel(uint32_t v, double threshold) {
    // A threshold of 0.5 plain rounds: v = 100 gives 12.16 + 0.5, floored to 12, which widens to
    // 99.
    int q = static_cast<int>(std::floor(v * 31.0 / 255.0 + threshold));
    q = q < 0 ? 0 : (q > 31 ? 31 : q);
    return widen(q);
}

} // namespace

void reduce_to_555(cairo_surface_t* surface, bool dither) {
    // The flush and the mark_dirty below bracket the direct writes to the pixels, so that cairo's
    // view of the data stays in step.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            const double t = dither && !is_exact(p) ? (kBayer[y & 3][x & 3] + 0.5) / 16.0 : 0.5;
            row[x] = reduce_channel(p >> 16 & 0xFF, t) << 16 |
                     reduce_channel(p >> 8 & 0xFF, t) << 8 | reduce_channel(p & 0xFF, t);
        }
    }
    cairo_surface_mark_dirty(surface);
}

cairo_surface_t* render(const Picture& picture, int scale) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.width * scale,
                                                          picture.height * scale);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    picture.draw(cr, picture.variant);
    cairo_destroy(cr);
    reduce_to_555(surface, picture.dither);
    return surface;
}

} // namespace art
