// Solid fills, outlines, ellipses, rounded rectangles, lines and single pixels.
#include "platform/draw/dc_store.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>

namespace platform {
namespace draw {

// Fills a device rectangle, clipped, with a colour.
void fill_device_rect(Dc& dc, Bitmap& b, const Rect& device, Color c) {
    // The union of the clipped pieces lets the window layer be told of the change once per call
    // rather than once per clip rectangle; it stays default-constructed when every piece is
    // clipped away.
    Rect drawn;
    for (const Rect& clip : clip_of(dc).rects()) {
        // Each clip rectangle is also cut to the bitmap, so a rectangle off the bitmap's edge or a
        // clip larger than the bitmap never reaches memory outside its rows.
        Rect r = device.intersected(clip).intersected({0, 0, b.width, b.height});
        if (r.is_empty())
            continue;
        drawn = drawn.united(r);
        if (b.bpp == 32) {
            // wchar_t is a 32-bit word here, and the C library's word fill
            // is vectorised where a plain loop is not.
            static_assert(sizeof(wchar_t) == sizeof(uint32_t));
            // The high byte of the colour is masked to zero, so a 32-bit fill always leaves 0 in
            // the byte that reads ignore.
            wchar_t v = wchar_t(c & 0xFFFFFF);
            for (int32_t y = r.top; y < r.bottom; ++y)
                std::wmemset(reinterpret_cast<wchar_t*>(row_of(b, y)) + r.left, v,
                             size_t(r.width()));
            continue;
        }
        // Other depths are written one pixel at a time through write_pixel, which packs the colour
        // for the bitmap's depth.
        for (int32_t y = r.top; y < r.bottom; ++y) {
            uint8_t* row = row_of(b, y);
            for (int32_t x = r.left; x < r.right; ++x)
                write_pixel(b, row, x, c);
        }
    }
    mark_drawn(dc, drawn);
}

namespace {

// Writes one device pixel only when it lies inside the bitmap and the effective clip. Unlike
// fill_device_rect it does not call mark_drawn, so its callers report the change themselves.
void plot(Dc& dc, Bitmap& b, int32_t x, int32_t y, Color c) {
    if (x < 0 || y < 0 || x >= b.width || y >= b.height || !clip_of(dc).contains({x, y}))
        return;
    write_pixel(b, row_of(b, y), x, c);
}

// Row extents of the ellipse inscribed in `r`: for row y, [x0, x1).
bool ellipse_span(const Rect& r, int32_t y, int32_t& x0, int32_t& x1) {
    // Half-axes and centre of the inscribed ellipse. For r = {0, 0, 10, 6}: a = 5, bb = 3, centre
    // (5, 3). Row 0 samples its pixel centre at 0.5, so dy = -0.833 and dx = 5 * sqrt(0.306) =
    // 2.76, which gives the span [2, 8).
    double a = r.width() / 2.0, bb = r.height() / 2.0;
    if (a <= 0 || bb <= 0)
        return false;
    double cx = r.left + a, cy = r.top + bb;
    double dy = (y + 0.5 - cy) / bb;
    // A row whose pixel centre lies above or below the ellipse has no span.
    if (dy * dy > 1.0)
        return false;
    double dx = a * std::sqrt(1.0 - dy * dy);
    x0 = int32_t(std::lround(cx - dx));
    x1 = int32_t(std::lround(cx + dx));
    return x1 > x0;
}

// Row extent of a rectangle whose corners are quarters of a `cw` x `ch`
// ellipse (both at most the rectangle's size): for row y, [x0, x1).
bool round_rect_span(const Rect& r, int32_t cw, int32_t ch, int32_t y, int32_t& x0, int32_t& x1) {
    // Outside the rectangle's rows there is no span. Rows in the straight middle part, and every
    // row when either corner size is 0, cover the full width.
    if (r.is_empty() || y < r.top || y >= r.bottom)
        return false;
    x0 = r.left;
    x1 = r.right;
    if (cw <= 0 || ch <= 0)
        return true;
    // Only the top ch/2 and bottom ch/2 rows are corner rows, measured against a cw x ch ellipse
    // that sits in the top or bottom corner box.
    int32_t corner_top;
    if (y < r.top + ch / 2)
        corner_top = r.top;
    else if (y >= r.bottom - ch / 2)
        corner_top = r.bottom - ch;
    else
        return true;
    // The row runs from the left edge of the left corner ellipse to the right edge of the right
    // one. For r = {0, 0, 20, 10} with 6 x 6 corners, row 0 gives [1, 19).
    int32_t l0, l1, r0, r1;
    if (!ellipse_span({r.left, corner_top, r.left + cw, corner_top + ch}, y, l0, l1) ||
        !ellipse_span({r.right - cw, corner_top, r.right, corner_top + ch}, y, r0, r1))
        return false;
    x0 = l0;
    x1 = r1;
    return x1 > x0;
}

} // namespace
} // namespace draw

using draw::Dc;

// An empty rectangle succeeds without drawing; only a rectangle that fails is_sane is refused.
bool fill_rect(DcId id, const Rect& r, Color c) {
    Dc* dc = draw::find_dc(id);
    draw::Bitmap* b = dc ? draw::target_of(*dc) : nullptr;
    if (!b || !is_sane(r))
        return false;
    if (!r.is_empty())
        draw::fill_device_rect(*dc, *b, draw::to_device(*dc, r), c);
    return true;
}

bool fill_region(DcId id, const Region& region, Color c) {
    Dc* dc = draw::find_dc(id);
    draw::Bitmap* b = dc ? draw::target_of(*dc) : nullptr;
    if (!b)
        return false;
    // Every rectangle is checked before any is drawn, so a refused region leaves the bitmap
    // untouched.
    for (const Rect& r : region.rects()) {
        if (!is_sane(r))
            return false;
    }
    for (const Rect& r : region.rects())
        draw::fill_device_rect(*dc, *b, draw::to_device(*dc, r), c);
    return true;
}

bool draw_rectangle(DcId id, const Rect& r, bool filled) {
    Dc* dc = draw::find_dc(id);
    draw::Bitmap* b = dc ? draw::target_of(*dc) : nullptr;
    if (!b || !is_sane(r))
        return false;
    if (r.is_empty())
        return true;
    Rect d = draw::to_device(*dc, r);
    // The pen band is limited to half the size, rounded up. For a 5 x 3 device rectangle with a
    // 4-pixel pen, w = min(4, 3, 2) = 2.
    int32_t w = std::min({dc->pen_width, (d.width() + 1) / 2, (d.height() + 1) / 2});
    // The brush fills only the part inside the pen band, so no pixel is painted with both colours.
    if (filled)
        draw::fill_device_rect(*dc, *b, {d.left + w, d.top + w, d.right - w, d.bottom - w},
                               dc->brush);
    // The top and bottom bands span the full width, and the side bands only the rows between them,
    // so each outline pixel is written once.
    if (w > 0) {
        draw::fill_device_rect(*dc, *b, {d.left, d.top, d.right, d.top + w}, dc->pen);
        draw::fill_device_rect(*dc, *b, {d.left, d.bottom - w, d.right, d.bottom}, dc->pen);
        draw::fill_device_rect(*dc, *b, {d.left, d.top + w, d.left + w, d.bottom - w}, dc->pen);
        draw::fill_device_rect(*dc, *b, {d.right - w, d.top + w, d.right, d.bottom - w}, dc->pen);
    }
    return true;
}

bool draw_ellipse(DcId id, const Rect& r, bool filled) {
    Dc* dc = draw::find_dc(id);
    draw::Bitmap* b = dc ? draw::target_of(*dc) : nullptr;
    if (!b || !is_sane(r))
        return false;
    if (r.is_empty())
        return true;
    Rect d = draw::to_device(*dc, r);
    int32_t w = dc->pen_width;
    // The pen ring is the area between the outer ellipse and an ellipse inset by the pen width.
    // Rows outside the inset ellipse get a solid pen span.
    Rect inner{d.left + w, d.top + w, d.right - w, d.bottom - w};
    // Rows are limited to the bitmap's height, so a huge ellipse costs no work for rows that
    // cannot show.
    for (int32_t y = std::max(d.top, 0); y < std::min(d.bottom, b->height); ++y) {
        int32_t x0, x1, i0, i1;
        if (!draw::ellipse_span(d, y, x0, x1))
            continue;
        if (w > 0 && draw::ellipse_span(inner, y, i0, i1)) {
            draw::fill_device_rect(*dc, *b, {x0, y, i0, y + 1}, dc->pen);
            draw::fill_device_rect(*dc, *b, {i1, y, x1, y + 1}, dc->pen);
            if (filled)
                draw::fill_device_rect(*dc, *b, {i0, y, i1, y + 1}, dc->brush);
        } else if (w > 0) {
            draw::fill_device_rect(*dc, *b, {x0, y, x1, y + 1}, dc->pen);
        } else if (filled) {
            draw::fill_device_rect(*dc, *b, {x0, y, x1, y + 1}, dc->brush);
        }
    }
    return true;
}

bool draw_round_rect(DcId id, const Rect& r, int32_t corner_width, int32_t corner_height,
                     bool filled) {
    Dc* dc = draw::find_dc(id);
    draw::Bitmap* b = dc ? draw::target_of(*dc) : nullptr;
    if (!b || !is_sane(r))
        return false;
    if (r.is_empty())
        return true;
    Rect d = draw::to_device(*dc, r);
    // Corner sizes are clamped to the device rectangle. The inner corners shrink by twice the pen
    // width, which keeps the inner curve inside the outer one.
    int32_t cw = std::clamp(corner_width, 0, d.width());
    int32_t ch = std::clamp(corner_height, 0, d.height());
    // A negative pen width is treated as no outline.
    int32_t w = std::max(dc->pen_width, 0);
    Rect inner{d.left + w, d.top + w, d.right - w, d.bottom - w};
    int32_t icw = std::max(cw - 2 * w, 0), ich = std::max(ch - 2 * w, 0);
    for (int32_t y = std::max(d.top, 0); y < std::min(d.bottom, b->height); ++y) {
        int32_t x0, x1, i0, i1;
        if (!draw::round_rect_span(d, cw, ch, y, x0, x1))
            continue;
        if (w > 0 && draw::round_rect_span(inner, icw, ich, y, i0, i1)) {
            draw::fill_device_rect(*dc, *b, {x0, y, i0, y + 1}, dc->pen);
            draw::fill_device_rect(*dc, *b, {i1, y, x1, y + 1}, dc->pen);
            if (filled)
                draw::fill_device_rect(*dc, *b, {i0, y, i1, y + 1}, dc->brush);
        } else if (w > 0) {
            draw::fill_device_rect(*dc, *b, {x0, y, x1, y + 1}, dc->pen);
        } else if (filled) {
            draw::fill_device_rect(*dc, *b, {x0, y, x1, y + 1}, dc->brush);
        }
    }
    return true;
}

// Bresenham from `from` towards `to`, the end point excluded; a wider pen
// stamps a square of its width centred on each point.
bool draw_line(DcId id, Point from, Point to) {
    Dc* dc = draw::find_dc(id);
    draw::Bitmap* b = dc ? draw::target_of(*dc) : nullptr;
    if (!b || !is_sane(from) || !is_sane(to))
        return false;
    if (dc->pen_width <= 0)
        return true;
    // Classic integer Bresenham on device points: err tracks the step error, and each step moves
    // along x, along y or both.
    Point p = draw::to_device(*dc, from), q = draw::to_device(*dc, to);
    int32_t dx = std::abs(q.x - p.x), sx = p.x < q.x ? 1 : -1;
    int32_t dy = -std::abs(q.y - p.y), sy = p.y < q.y ? 1 : -1;
    int32_t err = dx + dy;
    // half centres the w x w stamp on the point. For w = 3 the stamp spans p - 1 to p + 1; for an
    // even w such as 4 it spans p - 1 to p + 2.
    int32_t w = dc->pen_width, half = (w - 1) / 2;
    Rect drawn;
    // The loop stops on reaching q, so q itself is never drawn, and a line with from == to draws
    // nothing.
    while (p.x != q.x || p.y != q.y) {
        if (w == 1)
            draw::plot(*dc, *b, p.x, p.y, dc->pen);
        else
            draw::fill_device_rect(
                *dc, *b, {p.x - half, p.y - half, p.x - half + w, p.y - half + w}, dc->pen);
        // Stamp areas are collected because the w == 1 path goes through plot, which reports
        // nothing. The union is cut to the bitmap before it is reported.
        drawn = drawn.united({p.x - half, p.y - half, p.x - half + w, p.y - half + w});
        int32_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            p.x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            p.y += sy;
        }
    }
    draw::mark_drawn(*dc, drawn.intersected({0, 0, b->width, b->height}));
    return true;
}

bool set_pixel(DcId id, Point p, Color c) {
    Dc* dc = draw::find_dc(id);
    draw::Bitmap* b = dc ? draw::target_of(*dc) : nullptr;
    if (!b || !is_sane(p))
        return false;
    Point d = draw::to_device(*dc, p);
    // A pixel outside the bitmap or the clip is silently skipped and the call still returns true.
    draw::plot(*dc, *b, d.x, d.y, c);
    draw::mark_drawn(*dc, {d.x, d.y, d.x + 1, d.y + 1});
    return true;
}

bool get_pixel(DcId id, Point p, Color& out) {
    Dc* dc = draw::find_dc(id);
    draw::Bitmap* b = dc ? draw::target_of(*dc) : nullptr;
    if (!b || !is_sane(p))
        return false;
    Point d = draw::to_device(*dc, p);
    // Unlike set_pixel, reading outside the bitmap or the effective clip returns false and leaves
    // `out` unchanged.
    if (d.x < 0 || d.y < 0 || d.x >= b->width || d.y >= b->height ||
        !draw::clip_of(*dc).contains(d))
        return false;
    out = draw::read_pixel(*b, draw::row_of(*b, d.y), d.x);
    return true;
}

bool release_dc(DcId id) {
    Dc* dc = draw::find_dc(id);
    // Paint contexts are refused here; only contexts from get_window_dc and create_bitmap_dc are
    // freed by this call.
    if (!dc || dc->paint)
        return false;
    return draw::free_dc(id);
}

} // namespace platform
