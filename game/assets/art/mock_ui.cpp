/*
 * Draws window pieces in the classic look out of filled one-unit rectangles, so that every edge
 * lands on whole pixels at 1x. frame paints a top-left and a bottom-right colour; raised_edge and
 * sunken_edge nest two frames and swap those colours to look raised or pressed. Each composite
 * piece fills its face first, then draws its edges, then its text, and that order decides what
 * ends up on top. The text pieces select their own font through font, so callers set none
 * beforehand.
 */
#include "game/assets/art/mock_ui.h"

#include "game/assets/art/fonts.h"
#include "game/assets/art/palette.h"

#include <sstream>

namespace art::ui {
namespace {

// At 1x a filled rectangle one unit high on a whole-number y covers exactly one pixel row, where a
// one-unit stroke along that line would spread over two rows.
void hline(cairo_t* cr, double x0, double x1, double y, Rgb c) {
    set_colour(cr, c);
    cairo_rectangle(cr, x0, y, x1 - x0, 1);
    cairo_fill(cr);
}

void vline(cairo_t* cr, double x, double y0, double y1, Rgb c) {
    set_colour(cr, c);
    cairo_rectangle(cr, x, y0, 1, y1 - y0);
    cairo_fill(cr);
}

// The bottom-right colour takes the whole bottom row and the whole right column, including the
// top-right and bottom-left corner pixels. For a 4 x 4 frame at (0, 0), top-row pixels 0 to 2 get
// tl and pixel 3 gets br; the left column gets tl on rows 1 and 2 and br on row 3.
void frame(cairo_t* cr, double x, double y, double w, double h, Rgb tl, Rgb br) {
    hline(cr, x, x + w - 1, y, tl);
    vline(cr, x, y + 1, y + h - 1, tl);
    hline(cr, x, x + w, y + h - 1, br);
    vline(cr, x + w - 1, y, y + h - 1, br);
}

void fill(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
    set_colour(cr, c);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

} // namespace

void font(cairo_t* cr, double size, bool bold) {
    select_font(cr, bold ? Face::SansBold : Face::Sans, size);
}

void raised_edge(cairo_t* cr, double x, double y, double w, double h) {
    frame(cr, x, y, w, h, palette::kUiHighlight, palette::kUiDark);
    // The inner frame is inset by one unit on each side, which gives a two-pixel bevel.
    frame(cr, x + 1, y + 1, w - 2, h - 2, palette::kUiLight, palette::kUiShadow);
}

void sunken_edge(cairo_t* cr, double x, double y, double w, double h) {
    frame(cr, x, y, w, h, palette::kUiShadow, palette::kUiHighlight);
    frame(cr, x + 1, y + 1, w - 2, h - 2, palette::kUiDark, palette::kUiLight);
}

void window(cairo_t* cr, double x, double y, double w, double h, const std::string& title) {
    fill(cr, x, y, w, h, palette::kUiFace);
    raised_edge(cr, x, y, w, h);
    cairo_pattern_t* g = cairo_pattern_create_linear(x, 0, x + w, 0);
    // The title bar shades from left to right, from navy to a lighter blue. The channel values are
    // divided by 255 into cairo's range from 0 to 1.
    cairo_pattern_add_color_stop_rgb(g, 0, 0, 0, 128 / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 16 / 255.0, 132 / 255.0, 208 / 255.0);
    cairo_rectangle(cr, x + kFrame, y + kFrame, w - 2 * kFrame, kTitleHeight);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    font(cr, 11, true);
    set_colour(cr, palette::kUiHighlight);
    draw_text(cr, title, x + kFrame + 5, y + kFrame + 13);
}

void group_box(cairo_t* cr, double x, double y, double w, double h, const std::string& text) {
    // Two frames offset by one unit (shadow over highlight, then highlight over shadow) make an
    // etched groove that starts 6 below y.
    frame(cr, x, y + 6, w, h - 6, palette::kUiShadow, palette::kUiHighlight);
    frame(cr, x + 1, y + 7, w - 2, h - 8, palette::kUiHighlight, palette::kUiShadow);
    font(cr, 11);
    const double tw = text_width(cr, text);
    // A face-coloured patch hides the groove behind the caption, with 3 units of margin on each
    // side. For example, a caption 40 wide gets a patch from x + 7 to x + 53, with the text
    // starting at x + 10.
    fill(cr, x + 7, y, tw + 6, 13, palette::kUiFace);
    set_colour(cr, palette::kUiDark);
    draw_text(cr, text, x + 10, y + 10);
}

void check_box(cairo_t* cr, double x, double y, const std::string& text, bool checked,
               double size) {
    fill(cr, x, y, 13, 13, palette::kUiWindow);
    sunken_edge(cr, x, y, 13, 13);
    if (checked) {
        // The tick is a two-segment stroke that stays inside the 13-unit box.
        cairo_move_to(cr, x + 3, y + 6.5);
        cairo_line_to(cr, x + 5.5, y + 9);
        cairo_line_to(cr, x + 10, y + 3.5);
        set_colour(cr, palette::kUiDark);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
    }
    label(cr, x + 18, y + 10.5, text, size);
}

void button(cairo_t* cr, double x, double y, double w, double h, const std::string& text,
            bool is_default) {
    fill(cr, x, y, w, h, palette::kUiFace);
    if (is_default) {
        // A default button gets an extra black outline, and its bevel shrinks inside that outline,
        // so the button keeps the same outer size.
        frame(cr, x, y, w, h, palette::kUiDark, palette::kUiDark);
        raised_edge(cr, x + 1, y + 1, w - 2, h - 2);
    } else {
        raised_edge(cr, x, y, w, h);
    }
    font(cr, 11);
    set_colour(cr, palette::kUiDark);
    draw_text(cr, text, x + w / 2, y + h / 2 + 4, Align::Centre);
}

void popup(cairo_t* cr, double x, double y, double w, double h, const std::string& text) {
    fill(cr, x, y, w, h, palette::kUiWindow);
    sunken_edge(cr, x, y, w, h);
    // The arrow button is a square h - 4 on a side, inset 2 from the top, bottom and right. For
    // example, w 120 and h 20 at x 0 give bx 102 and a button from 102 to 118.
    const double bx = x + w - h + 2;
    fill(cr, bx, y + 2, h - 4, h - 4, palette::kUiFace);
    raised_edge(cr, bx, y + 2, h - 4, h - 4);
    const double cx = bx + (h - 4) / 2, cy = y + h / 2;
    // A downward triangle 7 wide and 3.5 high, centred on the arrow button.
    cairo_move_to(cr, cx - 3.5, cy - 1.5);
    cairo_line_to(cr, cx + 3.5, cy - 1.5);
    cairo_line_to(cr, cx, cy + 2);
    cairo_close_path(cr);
    set_colour(cr, palette::kUiDark);
    cairo_fill(cr);
    label(cr, x + 5, y + h / 2 + 4, text);
}

void label(cairo_t* cr, double x, double baseline, const std::string& text, double size) {
    font(cr, size);
    set_colour(cr, palette::kUiDark);
    draw_text(cr, text, x, baseline);
}

double wrapped(cairo_t* cr, const std::string& text, double x, double y, double width,
               double line_height) {
    // Words are split on whitespace, so runs of spaces and line breaks in text collapse to single
    // spaces.
    std::istringstream words(text);
    std::string word, line;
    while (words >> word) {
        const std::string longer = line.empty() ? word : line + " " + word;
        // The line breaks only when it already holds a word, so a single word wider than width
        // still gets a line of its own.
        if (!line.empty() && text_width(cr, longer) > width) {
            draw_text(cr, line, x, y);
            y += line_height;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty()) {
        draw_text(cr, line, x, y);
        y += line_height;
    }
    // An empty or all-blank text draws nothing and returns y unchanged.
    return y;
}

} // namespace art::ui
