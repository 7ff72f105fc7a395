/*
 * Draws the game's emblem pieces (a fan of four small cards, a feathered quill and the gold
 * wordmark) and combines them into the About window's backdrop and the 32-unit icon. The fan and
 * the quill save and restore the context around their transforms, so callers can place pieces one
 * after another. Each piece covers the ones drawn before it. Each gradient is created, set as the
 * source, used and destroyed within one call.
 */
#include "game/assets/art/emblem.h"

#include "game/assets/art/fonts.h"
#include "game/assets/art/palette.h"
#include "game/assets/art/suits.h"

#include <algorithm>
#include <cmath>

namespace art {
namespace {

void add_stop(cairo_pattern_t* p, double at, Rgb c, double alpha = 1) {
    cairo_pattern_add_color_stop_rgba(p, at, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

// One small card of the fan, standing on its bottom centre at the origin.
void fan_card(cairo_t* cr, int suit, double h) {
    // A card is 0.7 times as wide as it is high, with corners 7% of its height.
    const double w = h * 0.7;
    rounded_rect(cr, -w / 2, -h, w, h, h * 0.07);
    set_colour(cr, palette::kCardFace);
    cairo_fill_preserve(cr);
    set_colour(cr, palette::kCardEdge);
    // The edge grows with the card but never drops below 0.8.
    cairo_set_line_width(cr, std::max(0.8, h * 0.02));
    cairo_stroke(cr);
    // The suit stands in the corner the next card leaves uncovered.
    draw_suit(cr, suit, -w * 0.2, -h * 0.72, h * 0.34);
}

} // namespace

void draw_card_fan(cairo_t* cr, double cx, double cy, double h) {
    // Since the angle is -33 + 22i degrees, clubs lean -33, diamonds -11, spades 11 and hearts 33,
    // left to right, each covering the one before.
    const int order[] = {kClubs, kDiamonds, kSpades, kHearts};
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, (-33 + 22 * i) * M_PI / 180);
        // After the rotation, each card moves up 12% of its height along its own axis, so the
        // cards pivot about a point below their bottoms and spread apart.
        cairo_translate(cr, 0, -h * 0.12);
        fan_card(cr, order[i], h);
        cairo_restore(cr);
    }
}

void draw_quill(cairo_t* cr, double x0, double y0, double x1, double y1, double width) {
    const double len = std::hypot(x1 - x0, y1 - y0);
    cairo_save(cr);
    cairo_translate(cr, x0, y0);
    // The rotation lays the quill along the local x axis from 0 to len, so everything below is
    // drawn in that frame.
    cairo_rotate(cr, std::atan2(y1 - y0, x1 - x0));
    // The vane: fuller on one side, tapering to the tip, off the bare shaft.
    cairo_move_to(cr, len * 0.22, 0);
    cairo_curve_to(cr, len * 0.45, -width * 1.1, len * 0.85, -width * 0.9, len, 0);
    cairo_curve_to(cr, len * 0.8, width * 0.55, len * 0.45, width * 0.6, len * 0.22, 0);
    cairo_close_path(cr);
    // The gradient runs across the vane, from -width to width in the rotated frame.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -width, 0, width);
    add_stop(g, 0, {250, 244, 226});
    add_stop(g, 1, {196, 184, 160});
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    set_colour(cr, {120, 104, 80});
    cairo_set_line_width(cr, std::max(0.5, width * 0.08));
    cairo_stroke(cr);
    // Barbs.
    cairo_set_line_width(cr, std::max(0.35, width * 0.05));
    set_colour(cr, {150, 134, 110}, 0.8);
    // With t stepping by 0.07 from 0.3 while below 0.95, ten barb pairs are drawn; sin(pi t) makes
    // them longest near the middle, and one stroke draws them all.
    for (double t = 0.3; t < 0.95; t += 0.07) {
        cairo_move_to(cr, len * t, 0);
        cairo_line_to(cr, len * (t + 0.06), -width * 0.75 * std::sin(M_PI * t));
        cairo_move_to(cr, len * t, 0);
        cairo_line_to(cr, len * (t + 0.05), width * 0.45 * std::sin(M_PI * t));
    }
    cairo_stroke(cr);
    // Shaft and a dark nib.
    cairo_move_to(cr, len * 0.04, 0);
    cairo_line_to(cr, len * 0.97, 0);
    set_colour(cr, {110, 90, 60});
    cairo_set_line_width(cr, std::max(0.6, width * 0.12));
    cairo_stroke(cr);
    // The nib is a small dark triangle at the (x0, y0) end.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, len * 0.07, -width * 0.16);
    cairo_line_to(cr, len * 0.07, width * 0.16);
    cairo_close_path(cr);
    set_colour(cr, palette::kInk);
    cairo_fill(cr);
    cairo_restore(cr);
}

void draw_wordmark(cairo_t* cr, double cx, double y, double size) {
    select_font(cr, Face::SerifBoldItalic, size);
    cairo_save(cr);
    // The shadow copy is offset 4% of the size right and 5% down, then the gradient copy is drawn
    // over it.
    cairo_translate(cr, size * 0.04, size * 0.05);
    set_colour(cr, {10, 30, 20}, 0.7);
    draw_text(cr, "Quillmoor", cx, y, Align::Centre);
    cairo_restore(cr);
    // The gradient runs from 0.75 size above the baseline, in light gold, down to gold at the
    // baseline.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y - size * 0.75, 0, y);
    add_stop(g, 0, palette::kGoldLight);
    add_stop(g, 1, palette::kGold);
    cairo_set_source(cr, g);
    draw_text(cr, "Quillmoor", cx, y, Align::Centre);
    cairo_pattern_destroy(g);
}

void draw_about_backdrop(cairo_t* cr, int) {
    constexpr double kW = 167, kH = 300;
    // Dusk over the moor: a sky that deepens upwards, rolling hills, and
    // the emblem in the part both windows show (the top 132 rows).
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 150);
    add_stop(sky, 0, {18, 40, 70});
    add_stop(sky, 0.75, {70, 90, 120});
    add_stop(sky, 1, {196, 140, 96});
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    set_colour(cr, {238, 232, 200});
    const double stars[][2] = {{12, 10}, {30, 24}, {150, 14}, {138, 40}, {20, 52}, {156, 70}};
    for (const auto& s : stars) {
        cairo_arc(cr, s[0], s[1], 0.8, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // Each hill fills from the bottom-left corner along a top edge of two summed sines, sampled
    // every 2 units, to the bottom-right corner.
    auto hill = [&](double base, double amp, double phase, Rgb c) {
        cairo_move_to(cr, 0, kH);
        for (double x = 0; x <= kW; x += 2)
            cairo_line_to(cr, x,
                          base - amp * std::sin(x / 30 + phase) -
                              amp * 0.5 * std::sin(x / 13 + phase * 2));
        cairo_line_to(cr, kW, kH);
        cairo_close_path(cr);
        set_colour(cr, c);
        cairo_fill(cr);
    };
    // The bases 112, 124 and 140 go from back to front, each hill darker and covering the one
    // before.
    hill(112, 6, 0.5, {60, 70, 64});
    hill(124, 5, 2.2, {38, 58, 44});
    hill(140, 4, 4.0, {24, 44, 32});
    // The quill rises from (30, 112) to (150, 14); the fan and wordmark are centred at x 83, half
    // of the 167 width.
    draw_quill(cr, 30, 112, 150, 14, 9);
    draw_card_fan(cr, 83, 96, 44);
    draw_wordmark(cr, 83, 125, 22);
    // A thin gold rule closes the panel towards the window's text.
    cairo_rectangle(cr, kW - 2, 0, 2, kH);
    set_colour(cr, palette::kGold);
    cairo_fill(cr);
}

void draw_icon(cairo_t* cr, int variant) {
    // Only the window-face variant paints a backdrop; other variants leave the target untouched
    // outside the felt square.
    if (variant == kIconOnWindowFace)
        fill_all(cr, palette::kUiFace);
    rounded_rect(cr, 0.5, 0.5, 31, 31, 5);
    set_colour(cr, palette::kFelt);
    cairo_fill_preserve(cr);
    set_colour(cr, palette::kFeltDark);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Two cards pivot about (16, 27): the heart is tilted -16 degrees and moved 2 left, then the
    // spade is tilted 12 degrees and moved 2 right, covering it.
    for (int i = 0; i < 2; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 16, 27);
        cairo_rotate(cr, (i ? 12 : -16) * M_PI / 180);
        rounded_rect(cr, -8.5 + (i ? 2 : -2), -22.5, 16, 21, 2);
        set_colour(cr, palette::kCardFace);
        cairo_fill_preserve(cr);
        set_colour(cr, palette::kCardEdge);
        cairo_stroke(cr);
        draw_suit(cr, i ? kSpades : kHearts, i ? 2 : -2, -12, 11);
        cairo_restore(cr);
    }
    // The quill crosses the icon from bottom-left (5, 29) to top-right (29, 3), over both cards.
    draw_quill(cr, 5, 29, 29, 3, 5);
}

} // namespace art
