/*
 * Draws the classic bevelled control look on a device context from one-pixel filled rectangles and
 * single pixels. It also keeps two process-wide resources, the default font handle and a measuring
 * context, which are made on demand and remade when they stop being valid. Every edge style is two
 * nested frames one pixel apart and returns the rectangle two pixels in, so a control can paint
 * its edge and then fill or lay out inside what comes back. The text helpers strip mnemonic
 * markers and draw greyed text, and put the context's text colour back afterwards.
 */
#include "platform/controls/theme.h"

namespace platform::theme {

FontSpec default_font() {
    FontSpec f;
    f.face = "DejaVu Sans";
    f.pixel_height = 11;
    return f;
}

FontId default_font_handle() {
    // Kept across calls, and made again when a restart of the platform
    // invalidated it.
    static FontId font = 0;
    FontMetrics fm;
    // A zero handle, or one whose metrics can no longer be read, is replaced. If creation fails
    // the handle stays 0 and the next call tries again; the error text is discarded.
    if (!font || !font_metrics(font, fm)) {
        std::string error;
        font = create_font(default_font(), error);
    }
    return font;
}

DcId measure_dc() {
    static DcId dc = 0;
    int32_t w = 0, h = 0;
    // A failing dc_size marks a context that no longer exists. When the 1 x 1, 32-bit bitmap
    // cannot be made, the function returns 0 and retries on the next call.
    if (!dc || !dc_size(dc, w, h)) {
        std::string error;
        dc = 0;
        if (BitmapId b = create_bitmap(1, 1, 32, nullptr, 0, error))
            dc = create_bitmap_dc(b);
    }
    return dc;
}

void hline(DcId dc, int32_t x0, int32_t x1, int32_t y, Color c) {
    if (x1 > x0)
        fill_rect(dc, {x0, y, x1, y + 1}, c);
}

void vline(DcId dc, int32_t x, int32_t y0, int32_t y1, Color c) {
    if (y1 > y0)
        fill_rect(dc, {x, y0, x + 1, y1}, c);
}

void frame(DcId dc, const Rect& r, Color top_left, Color bottom_right) {
    if (r.is_empty())
        return;
    // The top row stops one pixel short, and the left column starts one pixel down and stops one
    // short, so both corners shared with the other sides come out in `bottom_right`. For r = {0,
    // 0, 4, 4} the top row is x 0..2 and the right column is x 3, y 0..2.
    hline(dc, r.left, r.right - 1, r.top, top_left);
    vline(dc, r.left, r.top + 1, r.bottom - 1, top_left);
    hline(dc, r.left, r.right, r.bottom - 1, bottom_right);
    vline(dc, r.right - 1, r.top, r.bottom - 1, bottom_right);
}

namespace {
Rect inset(const Rect& r, int32_t by) {
    return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}
} // namespace

Rect raised_edge(DcId dc, const Rect& r) {
    frame(dc, r, highlight, dark_shadow);
    // The result lies inside both frames: for a 20 x 10 rectangle at the origin it is {2, 2, 18,
    // 8}.
    frame(dc, inset(r, 1), light, shadow);
    return inset(r, 2);
}

Rect sunken_edge(DcId dc, const Rect& r) {
    frame(dc, r, shadow, highlight);
    frame(dc, inset(r, 1), dark_shadow, light);
    return inset(r, 2);
}

Rect pushed_edge(DcId dc, const Rect& r) {
    frame(dc, r, dark_shadow, dark_shadow);
    frame(dc, inset(r, 1), shadow, shadow);
    return inset(r, 2);
}

Rect outer_raised_edge(DcId dc, const Rect& r) {
    frame(dc, r, light, dark_shadow);
    frame(dc, inset(r, 1), highlight, shadow);
    return inset(r, 2);
}

void etched_frame(DcId dc, const Rect& r) {
    if (r.width() < 2 || r.height() < 2)
        return;
    // The shadow frame is drawn second, so it wins where the two overlap, leaving a grey line with
    // a white one just below and right of it.
    Rect outer{r.left, r.top, r.right - 1, r.bottom - 1};
    Rect inner{r.left + 1, r.top + 1, r.right, r.bottom};
    frame(dc, inner, highlight, highlight);
    frame(dc, outer, shadow, shadow);
}

void etched_hline(DcId dc, int32_t x0, int32_t x1, int32_t y) {
    hline(dc, x0, x1, y, shadow);
    hline(dc, x0, x1, y + 1, highlight);
}

void focus_rect(DcId dc, const Rect& r) {
    if (r.is_empty())
        return;
    // Walk the outline once so the dots keep their phase around corners.
    int32_t i = 0;
    // The counter is shared by all four sides, so the on/off alternation carries on across each
    // corner instead of restarting.
    auto dot = [&](int32_t x, int32_t y) {
        if ((i++ & 1) == 0)
            set_pixel(dc, {x, y}, text);
    };
    for (int32_t x = r.left; x < r.right; ++x)
        dot(x, r.top);
    // Each side after the first starts one pixel past the corner the previous side already drew,
    // so no pixel takes two turns of the counter.
    for (int32_t y = r.top + 1; y < r.bottom; ++y)
        dot(r.right - 1, y);
    for (int32_t x = r.right - 2; x >= r.left; --x)
        dot(x, r.bottom - 1);
    for (int32_t y = r.bottom - 2; y > r.top; --y)
        dot(r.left, y);
}

void arrow(DcId dc, const Rect& box, Direction d, int32_t size, Color c) {
    const bool vertical = d == Direction::up || d == Direction::down;
    // With size 3 the triangle is 3 pixels along its direction and 5 across. In a 10-wide box the
    // offset is (10 - 5) / 2 = 2, with integer division dropping the odd pixel.
    const int32_t along = size, across = 2 * size - 1;
    const int32_t w = vertical ? across : along, h = vertical ? along : across;
    const int32_t x0 = box.left + (box.width() - w) / 2;
    const int32_t y0 = box.top + (box.height() - h) / 2;
    // `start` centres each row on the tip: for size 3, row 0 is 1 pixel at offset 2 and row 2 is 5
    // pixels at offset 0. Down and right arrows count rows from the far side, so the tip lands on
    // the other end.
    for (int32_t i = 0; i < size; ++i) {
        // Row i of the triangle counted from its tip: 2 * i + 1 pixels long.
        const int32_t len = 2 * i + 1, start = size - 1 - i;
        switch (d) {
        case Direction::up:
            hline(dc, x0 + start, x0 + start + len, y0 + i, c);
            break;
        case Direction::down:
            hline(dc, x0 + start, x0 + start + len, y0 + size - 1 - i, c);
            break;
        case Direction::left:
            vline(dc, x0 + i, y0 + start, y0 + start + len, c);
            break;
        case Direction::right:
            vline(dc, x0 + size - 1 - i, y0 + start, y0 + start + len, c);
            break;
        }
    }
}

void check_mark(DcId dc, Point at, Color c) {
    // Columns of the classic mark: a short stroke down-right, then a long one up-right.
    static const int8_t tops[7] = {2, 3, 4, 3, 2, 1, 0};
    // Each column gets three pixels, starting at its entry in `tops`.
    for (int32_t x = 0; x < 7; ++x)
        vline(dc, at.x + x, at.y + tops[x], at.y + tops[x] + 3, c);
}

std::string without_mnemonics(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // An '&' followed by any character is dropped and that character is copied, so "&&" gives
        // "&" and "&File" gives "File". A lone '&' at the end is kept.
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

void embossed_text_box(DcId dc, const Rect& box, std::string_view text_in, uint32_t flags) {
    Color old = text_color(dc);
    set_text_color(dc, highlight);
    // The white copy goes down first, so the shadow text drawn over it leaves only its lower-right
    // rim showing.
    draw_text_box(dc, box.translated(1, 1), text_in, flags);
    set_text_color(dc, shadow);
    draw_text_box(dc, box, text_in, flags);
    set_text_color(dc, old);
}

} // namespace platform::theme
