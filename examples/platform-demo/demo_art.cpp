// The demo's pictures and the panel that shows them: bitmaps of several
// depths, a card copied transparently (AND with a mask, then OR with the
// face), stretched copies, and text in colours on the baseline.
#include "examples/platform-demo/demo.h"

#include <algorithm>
#include <vector>

namespace demo {

using namespace platform;

namespace {

// Builds the panel's five bitmaps once, on the first call to art(), and paints the panel from them
// with fonts made and released on every paint. make_art fills each bitmap pixel by pixel. card_at
// draws a card over whatever is already in the context by ANDing its mask and then ORing its face,
// which works only because the face is black exactly where the mask is white. paint_panel fills
// the area green and then draws titles, copies, cards and text in a fixed order, so later drawing
// covers earlier; make discards create_bitmap's error text and returns its id as is.
BitmapId make(int32_t w, int32_t h, int32_t bpp, const std::vector<Color>& palette) {
    std::string error;
    return create_bitmap(w, h, bpp, palette.data(), palette.size(), error);
}

Art make_art() {
    Art a;
    std::vector<Color> ramp(256);
    for (int i = 0; i < 256; ++i)
        ramp[size_t(i)] = rgb(uint8_t(i), uint8_t(64 + i / 2), uint8_t(255 - i));
    a.gradient8 = make(64, 64, 8, ramp);
    // x + y is at most 126, so (x + y) * 2 stays within 0..252 and never indexes past the
    // 256-entry ramp.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            set_bitmap_pixel(a.gradient8, x, y, ramp[size_t((x + y) * 2)]);

    a.pattern1 = make(32, 32, 1, {rgb(0, 0, 128), rgb(255, 215, 0)});
    // Alternating 4 x 4 squares: gold where x/4 + y/4 is odd, navy where it is even.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            set_bitmap_pixel(a.pattern1, x, y,
                             ((x / 4 + y / 4) & 1) ? rgb(255, 215, 0) : rgb(0, 0, 128));

    a.gradient16 = make(64, 64, 16, {});
    // Red and green climb 4 per pixel to 252; a 5-5-5 bitmap may keep fewer levels than the 8-bit
    // values given.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            set_bitmap_pixel(a.gradient16, x, y, rgb(uint8_t(x * 4), uint8_t(y * 4), 160));

    // A 39 x 55 card: white face, red diamond, rounded corners left black so
    // that OR over the AND-masked background keeps what is behind them.
    a.card = make(39, 55, 32, {});
    // The mask's two colours are black and white, the only two it is set to below.
    a.card_mask = make(39, 55, 1, {rgb(0, 0, 0), rgb(255, 255, 255)});
    for (int y = 0; y < 55; ++y) {
        for (int x = 0; x < 39; ++x) {
            // cx and cy are the distances to the nearest side and the nearest end; corner keeps
            // the cells where they sum below 3, six pixels at each corner.
            const int cx = std::min(x, 38 - x), cy = std::min(y, 54 - y);
            const bool corner = cx + cy < 3;
            const bool border = !corner && (cx == 0 || cy == 0);
            // The diamond is centred on (19, 27) and reaches 11 pixels across (3 * 11 = 33 < 36)
            // and 17 up or down (2 * 17 = 34).
            const bool diamond = std::abs(x - 19) * 3 + std::abs(y - 27) * 2 < 36;
            Color c = corner    ? rgb(0, 0, 0)
                      : border  ? rgb(0, 0, 0)
                      : diamond ? rgb(200, 0, 0)
                                : rgb(255, 255, 255);
            // The outline is overwritten with dark grey so it stays visible; only the corners stay
            // black for the OR.
            if (border)
                c = rgb(40, 40, 40);
            set_bitmap_pixel(a.card, x, y, c);
            // White where the background should survive the AND (the corners), black elsewhere, so
            // the AND clears the card's area before the OR paints the face.
            set_bitmap_pixel(a.card_mask, x, y, corner ? rgb(255, 255, 255) : rgb(0, 0, 0));
        }
    }
    return a;
}

void card_at(DcId dc, const Rect& r) {
    const Art& a = art();
    // Order matters: the AND must come first, or the OR would mix the face with the background
    // instead of replacing it.
    stretch_bitmap(dc, r, a.card_mask, {0, 0, 39, 55}, RasterOp::and_op);
    stretch_bitmap(dc, r, a.card, {0, 0, 39, 55}, RasterOp::or_op);
}

void label(DcId dc, Point at, std::string_view text, Color c) {
    set_text_color(dc, c);
    draw_text(dc, at, text);
}

} // namespace

const Art& art() {
    // A function-local static, so the bitmaps are made on the first call and shared by every later
    // paint.
    static const Art a = make_art();
    return a;
}

void paint_panel(DcId dc, const Rect& area, int deals, bool large_text) {
    fill_rect(dc, area, rgb(0, 110, 60)); // card-table green
    const Art& a = art();
    // x and y inset everything from the area's top-left corner by 12 pixels.
    const int32_t x = area.left + 12, y = area.top + 12;

    std::string error;
    FontSpec title_spec;
    title_spec.pixel_height = large_text ? 22 : 16;
    title_spec.weight = 700;
    // Fonts are created on each paint and released at its end; a failed create leaves its error
    // text unread.
    FontId title = create_font(title_spec, error);
    FontSpec body_spec;
    body_spec.pixel_height = 12;
    FontId body = create_font(body_spec, error);
    FontSpec italic_spec = body_spec;
    italic_spec.italic = true;
    italic_spec.underline = true;
    FontId italic = create_font(italic_spec, error);

    set_background_mode(dc, BackgroundMode::transparent);
    // With baseline alignment each label's point is its baseline, so y + 18 puts the title's
    // baseline 18 pixels below the inset.
    set_text_align(dc, TextAlign::left | TextAlign::baseline);
    select_font(dc, title);
    label(dc, {x, y + 18}, "Quillmoor platform demo", rgb(255, 255, 255));
    select_font(dc, body);
    label(dc, {x, y + 38},
          "Bitmaps of 8, 1 and 16 bits, copied and stretched:", rgb(255, 255, 190));

    bit_blt(dc, {x, y + 48}, 0, {}, RasterOp::copy); // refused quietly: no source
    stretch_bitmap(dc, make_rect(x, y + 48, 64, 64), a.gradient8, {0, 0, 64, 64}, RasterOp::copy);
    stretch_bitmap(dc, make_rect(x + 76, y + 48, 64, 64), a.pattern1, {0, 0, 32, 32},
                   RasterOp::copy);
    stretch_bitmap(dc, make_rect(x + 152, y + 48, 64, 64), a.gradient16, {0, 0, 64, 64},
                   RasterOp::copy);
    // A 64-pixel source into a 128-pixel-wide target doubles it horizontally only.
    stretch_bitmap(dc, make_rect(x + 228, y + 48, 128, 64), a.gradient16, {0, 0, 64, 64},
                   RasterOp::copy);

    label(dc, {x, y + 136},
          "Cards copied with AND then OR (transparent corners):", rgb(255, 255, 190));
    // The pattern goes down first so the cards' transparent corners show it through.
    stretch_bitmap(dc, make_rect(x, y + 146, 120, 70), a.pattern1, {0, 0, 32, 32}, RasterOp::copy);
    // Cards 39 wide placed 30 apart overlap by 9 pixels, so each one's left corners lie over the
    // card before it.
    for (int i = 0; i < 3; ++i)
        card_at(dc, make_rect(x + 8 + i * 30, y + 150, 39, 55));
    card_at(dc, make_rect(x + 140, y + 146, 78, 110)); // stretched twice
    label(dc, {x + 232, y + 170}, "OR of a bitmap", rgb(255, 255, 190));
    fill_rect(dc, make_rect(x + 232, y + 180, 64, 32), rgb(128, 0, 0));
    // Only the top 32 rows of the gradient are taken and ORed over the dark red, which brightens
    // it rather than covering it.
    stretch_bitmap(dc, make_rect(x + 232, y + 180, 64, 32), a.gradient8, {0, 0, 64, 32},
                   RasterOp::or_op);

    select_font(dc, italic);
    label(dc, {x, y + 290}, "Italic, underlined text on the baseline", rgb(255, 255, 255));
    select_font(dc, body);
    set_pen(dc, rgb(255, 215, 0), 1);
    // A one-pixel gold rule one row below the italic label's baseline.
    draw_line(dc, {x, y + 291}, {x + 250, y + 291});
    draw_text_box(dc, {x, y + 304, area.right - 12, y + 370},
                  "Text wrapped in a box: the quick brown fox jumps over the lazy dog, "
                  "and the platform breaks the lines at spaces to fit the box.",
                  text_wrap);
    set_brush(dc, rgb(255, 255, 255));
    set_pen(dc, rgb(0, 0, 0), 1);
    draw_ellipse(dc, make_rect(x + 300, y + 380, 60, 40), true);
    draw_rectangle(dc, make_rect(x, y + 380, 80, 40), true);
    label(dc, {x + 100, y + 405}, "Deals so far: " + std::to_string(deals), rgb(255, 255, 255));
    release_font(title);
    release_font(body);
    release_font(italic);
}

} // namespace demo
