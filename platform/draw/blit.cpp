// Plain and stretched copies between bitmaps with raster operations.
// Stretching is colour on colour: each destination pixel takes the nearest
// source pixel, nothing is blended.
#include "platform/draw/dc_store.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <emmintrin.h>
#include <vector>

namespace platform {
namespace draw {

namespace {

// 5-5-5 values to colours in two look-ups of 256 entries (small enough to
// stay in the first-level cache, unlike one table of 32,768): the low byte
// holds blue and the low three bits of green, the high byte red and the top
// two bits of green. Each component widens to 8 bits as (c << 3 | c >> 2);
// the bits the two bytes contribute never overlap, so the halves combine
// with OR. Bit 15 is ignored.
struct Colours555 {
    uint32_t low[256];
    uint32_t high[256];
};

const Colours555& colours_555() {
    static const Colours555 table = [] {
        Colours555 t{};
        for (uint32_t v = 0; v < 256; ++v) {
            t.low[v] = from_555(uint16_t(v));
            t.high[v] = from_555(uint16_t(v << 8));
        }
        return t;
    }();
    return table;
}

inline uint32_t colour_555(const Colours555& t, uint16_t v) {
    return t.low[v & 0xFF] | t.high[v >> 8];
}

// A row of 5-5-5 pixels converted eight at a time with SSE2 (the program is
// built for plain i686, so the instructions are chosen at run time): each
// component is cut out, widened as above, and the 16-bit lanes
// (green << 8 | blue) and (red) are interleaved into 0x00RRGGBB words.
__attribute__((target("sse2"))) inline __m128i widen_sse2(__m128i c) {
    return _mm_or_si128(_mm_slli_epi16(c, 3), _mm_srli_epi16(c, 2));
}

__attribute__((target("sse2"))) void convert_555_row_sse2(const uint16_t* in, int32_t count,
                                                          uint32_t* out) {
    const __m128i five_bits = _mm_set1_epi16(31);
    int32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        __m128i b = widen_sse2(_mm_and_si128(v, five_bits));
        __m128i g = widen_sse2(_mm_and_si128(_mm_srli_epi16(v, 5), five_bits));
        __m128i r = widen_sse2(_mm_and_si128(_mm_srli_epi16(v, 10), five_bits));
        __m128i gb = _mm_or_si128(_mm_slli_epi16(g, 8), b);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi16(gb, r));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4), _mm_unpackhi_epi16(gb, r));
    }
    const Colours555& t = colours_555();
    for (; i < count; ++i)
        out[i] = colour_555(t, in[i]);
}

bool has_sse2() {
    static const bool present = __builtin_cpu_supports("sse2");
    return present;
}

// Nearest source offsets k(i) = i * source / destination for the
// destination offsets from, from + 1, ...: one division for the first, then
// stepped by quotient and remainder.
void nearest_offsets(int32_t from, int32_t count, int32_t source, int32_t destination,
                     int32_t* out) {
    int64_t start = int64_t(from) * source;
    int32_t k = int32_t(start / destination), rest = int32_t(start % destination);
    const int32_t step = source / destination, step_rest = source % destination;
    for (int32_t i = 0; i < count; ++i) {
        out[i] = k;
        k += step;
        rest += step_rest;
        if (rest >= destination) {
            rest -= destination;
            ++k;
        }
    }
}

// Colours of `count` source pixels of one row: columns first, first + 1, ...
// or, with a map, map[i].
void fetch_row(const Bitmap& b, const uint8_t* row, int32_t first, const int32_t* map,
               int32_t count, uint32_t* out) {
    switch (b.bpp) {
    case 32: {
        const uint32_t* p = reinterpret_cast<const uint32_t*>(row);
        if (!map) {
            std::memcpy(out, p + first, size_t(count) * 4);
            return;
        }
        for (int32_t i = 0; i < count; ++i)
            out[i] = p[map[i]];
        return;
    }
    case 16: {
        const uint16_t* p = reinterpret_cast<const uint16_t*>(row);
        const Colours555& t = colours_555();
        if (!map && has_sse2()) {
            convert_555_row_sse2(p + first, count, out);
            return;
        }
        if (!map) {
            p += first;
            for (int32_t i = 0; i < count; ++i)
                out[i] = colour_555(t, p[i]);
            return;
        }
        for (int32_t i = 0; i < count; ++i)
            out[i] = colour_555(t, p[map[i]]);
        return;
    }
    case 8: {
        const Color* pal = b.palette.data();
        for (int32_t i = 0; i < count; ++i)
            out[i] = pal[row[map ? map[i] : first + i]];
        return;
    }
    case 1: {
        const Color pal[2] = {b.palette[0], b.palette[1]};
        for (int32_t i = 0; i < count; ++i) {
            int32_t x = map ? map[i] : first + i;
            out[i] = pal[(row[x >> 3] >> (7 - (x & 7))) & 1];
        }
        return;
    }
    default:
        for (int32_t i = 0; i < count; ++i)
            out[i] = read_pixel(b, row, map ? map[i] : first + i);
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

// Combines converted colours into one row of the destination. In 32-bit
// rows the high byte is ignored by every reader, so AND and OR leave it
// unmasked.
void store_row(Bitmap& b, uint8_t* row, int32_t x0, int32_t count, const uint32_t* colors,
               RasterOp op) {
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
                p[i] = combine(p[i] & 0xFFFFFF, colors[i] & 0xFFFFFF, op);
            return;
        }
    }
    for (int32_t i = 0; i < count; ++i) {
        Color d = op == RasterOp::copy ? 0 : read_pixel(b, row, x0 + i);
        write_pixel(b, row, x0 + i, combine(d, colors[i] & 0xFFFFFF, op));
    }
}

// Scratch rows reused by every copy (drawing runs on one thread).
struct Scratch {
    std::vector<int32_t> columns;
    std::vector<int32_t> rows;
    std::vector<uint32_t> colors;
};
Scratch& scratch() {
    static Scratch s;
    return s;
}

// Destination rows from source rows. A plain copy into a 32-bit bitmap
// converts straight into the row (a row memcpy between 32-bit bitmaps);
// otherwise the colours are converted, then combined. When a stretch
// repeats a source row, its converted colours (or the copied row) are
// reused instead of converting again.
class RowCopier {
  public:
    RowCopier(Bitmap& out, const Bitmap& src, int32_t x0, int32_t first, const int32_t* map,
              int32_t count, RasterOp op, uint32_t* colors)
        : m_out(out), m_src(src), m_x0(x0), m_first(first), m_map(map), m_count(count), m_op(op),
          m_colors(colors) {}

    void copy(int32_t y, int32_t sy) {
        uint8_t* row = row_of(m_out, y);
        bool direct = m_out.bpp == 32 && m_op == RasterOp::copy;
        uint32_t* pixels = reinterpret_cast<uint32_t*>(row) + m_x0;
        if (sy == m_last_sy && direct) {
            std::memcpy(pixels, m_last_row, size_t(m_count) * 4);
            return;
        }
        if (sy != m_last_sy || direct)
            fetch_row(m_src, row_of(m_src, sy), m_first, m_map, m_count,
                      direct ? pixels : m_colors);
        if (!direct)
            store_row(m_out, row, m_x0, m_count, m_colors, m_op);
        m_last_sy = sy;
        m_last_row = pixels;
    }

  private:
    Bitmap& m_out;
    const Bitmap& m_src;
    int32_t m_x0, m_first;
    const int32_t* m_map;
    int32_t m_count;
    RasterOp m_op;
    uint32_t* m_colors;
    int32_t m_last_sy = -1;
    const uint32_t* m_last_row = nullptr;
};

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
    bool identity_x = !mirror_x && asw == adw;
    bool identity_y = !mirror_y && ash == adh;

    Scratch& work = scratch();
    Rect drawn;
    for (const Rect& clip : clip_of(dst).rects()) {
        Rect r = dn.intersected(clip).intersected({0, 0, out.width, out.height});
        if (r.is_empty())
            continue;
        // Source column of each destination column; those outside the source
        // bitmap lie at the ends, since the mapping is monotonic.
        int32_t x0 = r.left, count = r.width();
        work.columns.resize(size_t(count));
        int32_t* columns = work.columns.data();
        if (identity_x) {
            for (int32_t i = 0; i < count; ++i)
                columns[i] = sn.left + (x0 - dn.left) + i;
        } else {
            nearest_offsets(x0 - dn.left, count, asw, adw, columns);
            for (int32_t i = 0; i < count; ++i)
                columns[i] = mirror_x ? sn.right - 1 - columns[i] : sn.left + columns[i];
        }
        int32_t lo = 0, hi = count;
        while (lo < hi && (columns[lo] < 0 || columns[lo] >= src.width))
            ++lo;
        while (hi > lo && (columns[hi - 1] < 0 || columns[hi - 1] >= src.width))
            --hi;
        if (hi <= lo)
            continue;
        columns += lo;
        x0 += lo;
        count = hi - lo;
        const int32_t* map = identity_x ? nullptr : columns;

        int32_t row_count = r.height();
        work.rows.resize(size_t(row_count));
        int32_t* rows = work.rows.data();
        if (identity_y) {
            for (int32_t i = 0; i < row_count; ++i)
                rows[i] = sn.top + (r.top - dn.top) + i;
        } else {
            nearest_offsets(r.top - dn.top, row_count, ash, adh, rows);
            for (int32_t i = 0; i < row_count; ++i)
                rows[i] = mirror_y ? sn.bottom - 1 - rows[i] : sn.top + rows[i];
        }
        work.colors.resize(size_t(count));
        RowCopier copier(out, src, x0, columns[0], map, count, op, work.colors.data());
        for (int32_t i = 0; i < row_count; ++i) {
            if (rows[i] >= 0 && rows[i] < src.height)
                copier.copy(r.top + i, rows[i]);
        }
        drawn = drawn.united({x0, r.top, x0 + count, r.bottom});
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
