// Plain and stretched copies between bitmaps with raster operations.
// Stretching is colour on colour: each destination pixel takes the nearest
// source pixel, nothing is blended.
#include "platform/draw/dc_store.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {
namespace draw {

namespace {

// 5-5-5 values to colours, looked up rather than computed per pixel.
const uint32_t* colours_of_555() {
    static const std::vector<uint32_t> table = [] {
        std::vector<uint32_t> t(32768);
        for (uint32_t v = 0; v < 32768; ++v)
            t[v] = from_555(uint16_t(v));
        return t;
    }();
    return table.data();
}

// Column of the i-th pixel: first + i, or first + map[i] when stretched.
inline int32_t column(int32_t first, const int32_t* map, int32_t i) {
    return map ? first + map[i] : first + i;
}

// Colours of `count` source pixels of one row: columns `first`, first+1, ...
// or, with a map, first + map[i].
void fetch_row(const Bitmap& b, int32_t y, int32_t first, const int32_t* map, int32_t count,
               uint32_t* out) {
    const uint8_t* row = row_of(b, y);
    switch (b.bpp) {
    case 32: {
        const uint32_t* p = reinterpret_cast<const uint32_t*>(row);
        for (int32_t i = 0; i < count; ++i)
            out[i] = p[column(first, map, i)] & 0xFFFFFF;
        return;
    }
    case 16: {
        const uint16_t* p = reinterpret_cast<const uint16_t*>(row);
        const uint32_t* lut = colours_of_555();
        for (int32_t i = 0; i < count; ++i)
            out[i] = lut[p[column(first, map, i)] & 0x7FFF];
        return;
    }
    case 8: {
        const Color* pal = b.palette.data();
        for (int32_t i = 0; i < count; ++i)
            out[i] = pal[row[column(first, map, i)]];
        return;
    }
    case 1: {
        const Color pal[2] = {b.palette[0], b.palette[1]};
        for (int32_t i = 0; i < count; ++i) {
            int32_t x = column(first, map, i);
            out[i] = pal[(row[x >> 3] >> (7 - (x & 7))) & 1];
        }
        return;
    }
    default:
        for (int32_t i = 0; i < count; ++i)
            out[i] = read_pixel(b, row, column(first, map, i));
    }
}

uint32_t combine(uint32_t d, uint32_t s, RasterOp op) {
    switch (op) {
    case RasterOp::copy:
        return s;
    case RasterOp::and_op:
        return d & s;
    case RasterOp::or_op:
        return d | s;
    case RasterOp::xor_op:
        return d ^ s;
    case RasterOp::invert_dest:
        return ~d & 0xFFFFFF;
    }
    return s;
}

void store_row(Bitmap& b, int32_t y, int32_t x0, int32_t count, const uint32_t* colors,
               RasterOp op) {
    uint8_t* row = row_of(b, y);
    if (b.bpp == 32) {
        uint32_t* p = reinterpret_cast<uint32_t*>(row) + x0;
        switch (op) {
        case RasterOp::copy:
            std::memcpy(p, colors, size_t(count) * 4);
            return;
        case RasterOp::and_op:
            for (int32_t i = 0; i < count; ++i)
                p[i] &= colors[i];
            return;
        case RasterOp::or_op:
            for (int32_t i = 0; i < count; ++i)
                p[i] |= colors[i];
            return;
        default:
            for (int32_t i = 0; i < count; ++i)
                p[i] = combine(p[i] & 0xFFFFFF, colors[i], op);
            return;
        }
    }
    for (int32_t i = 0; i < count; ++i) {
        Color d = op == RasterOp::copy ? 0 : read_pixel(b, row, x0 + i);
        write_pixel(b, row, x0 + i, combine(d, colors[i], op));
    }
}

} // namespace

void blit(Dc& dst, Bitmap& out, Rect d, const Bitmap& src, Rect s, RasterOp op) {
    int32_t dw = d.right - d.left, dh = d.bottom - d.top;
    int32_t sw = s.right - s.left, sh = s.bottom - s.top;
    if (dw == 0 || dh == 0 || sw == 0 || sh == 0)
        return;
    bool mirror_x = (dw < 0) != (sw < 0), mirror_y = (dh < 0) != (sh < 0);
    Rect dn{std::min(d.left, d.right), std::min(d.top, d.bottom), std::max(d.left, d.right),
            std::max(d.top, d.bottom)};
    Rect sn{std::min(s.left, s.right), std::min(s.top, s.bottom), std::max(s.left, s.right),
            std::max(s.top, s.bottom)};
    int32_t adw = dn.width(), adh = dn.height(), asw = sn.width(), ash = sn.height();

    // Source column / row for destination offset i (nearest pixel).
    auto src_x = [&](int32_t i) {
        int32_t k = int32_t(int64_t(i) * asw / adw);
        return mirror_x ? sn.right - 1 - k : sn.left + k;
    };
    auto src_y = [&](int32_t i) {
        int32_t k = int32_t(int64_t(i) * ash / adh);
        return mirror_y ? sn.bottom - 1 - k : sn.top + k;
    };
    bool identity_x = !mirror_x && asw == adw;

    std::vector<uint32_t> colors;
    std::vector<int32_t> map;
    Rect drawn;
    for (const Rect& clip : clip_of(dst).rects()) {
        Rect r = dn.intersected(clip).intersected({0, 0, out.width, out.height});
        if (r.is_empty())
            continue;
        // Destination columns whose source column lies inside the source bitmap.
        int32_t x0 = r.left, x1 = r.right;
        while (x0 < x1 && (src_x(x0 - dn.left) < 0 || src_x(x0 - dn.left) >= src.width))
            ++x0;
        while (x1 > x0 && (src_x(x1 - 1 - dn.left) < 0 || src_x(x1 - 1 - dn.left) >= src.width))
            --x1;
        int32_t count = x1 - x0;
        if (count <= 0)
            continue;
        colors.resize(size_t(count));
        int32_t first = src_x(x0 - dn.left);
        if (!identity_x) {
            map.resize(size_t(count));
            for (int32_t i = 0; i < count; ++i)
                map[size_t(i)] = src_x(x0 + i - dn.left) - first;
        }
        for (int32_t y = r.top; y < r.bottom; ++y) {
            int32_t sy = src_y(y - dn.top);
            if (sy < 0 || sy >= src.height)
                continue;
            if (out.bpp == 32 && op == RasterOp::copy) {
                // Converted colours are already 32-bit pixels: write them in place.
                fetch_row(src, sy, first, identity_x ? nullptr : map.data(), count,
                          reinterpret_cast<uint32_t*>(row_of(out, y)) + x0);
                continue;
            }
            fetch_row(src, sy, first, identity_x ? nullptr : map.data(), count, colors.data());
            store_row(out, y, x0, count, colors.data(), op);
        }
        drawn = drawn.united({x0, r.top, x1, r.bottom});
    }
    mark_drawn(dst, drawn);
}

} // namespace draw

using draw::Dc;

bool stretch_blt(DcId dst, const Rect& dst_rect, DcId src, const Rect& src_rect, RasterOp op) {
    Dc* d = draw::find_dc(dst);
    Dc* s = draw::find_dc(src);
    draw::Bitmap* out = d ? draw::target_of(*d) : nullptr;
    draw::Bitmap* in = s ? draw::target_of(*s) : nullptr;
    if (!out || !in || !is_sane(dst_rect) || !is_sane(src_rect))
        return false;
    Rect device_src = draw::to_device(*s, src_rect);
    if (out == in) {
        draw::Bitmap snapshot = *in; // source and destination overlap
        draw::blit(*d, *out, draw::to_device(*d, dst_rect), snapshot, device_src, op);
        return true;
    }
    draw::blit(*d, *out, draw::to_device(*d, dst_rect), *in, device_src, op);
    return true;
}

bool bit_blt(DcId dst, Point dst_at, DcId src, const Rect& src_rect, RasterOp op) {
    return stretch_blt(dst, make_rect(dst_at.x, dst_at.y, src_rect.width(), src_rect.height()), src,
                       src_rect, op);
}

bool stretch_bitmap(DcId dst, const Rect& dst_rect, BitmapId src, const Rect& src_rect,
                    RasterOp op) {
    Dc* d = draw::find_dc(dst);
    draw::Bitmap* out = d ? draw::target_of(*d) : nullptr;
    draw::Bitmap* in = draw::find_bitmap(src);
    if (!out || !in || !is_sane(dst_rect) || !is_sane(src_rect))
        return false;
    if (out == in) {
        draw::Bitmap snapshot = *in; // source and destination overlap
        draw::blit(*d, *out, draw::to_device(*d, dst_rect), snapshot, src_rect, op);
        return true;
    }
    draw::blit(*d, *out, draw::to_device(*d, dst_rect), *in, src_rect, op);
    return true;
}

} // namespace platform
