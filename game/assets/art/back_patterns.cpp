/*
 * Draws the card-back designs with cairo. Each function paints one whole back into a
 * kBackPatternWidth by kBackPatternHeight area at the origin, using a BackColours set of main,
 * accent and dark colours. The helpers at the top fill the area, stroke inset frames, add gradient
 * stops from 0 to 255 colour values, and build diamond and spiral paths that the callers then fill
 * or stroke. Every design starts by covering the whole area with a solid fill, a gradient paint
 * or, for lake, a sky and a water rectangle, so nothing already on the surface shows through. Each
 * gradient is created and destroyed inside the function that uses it.
 */
#include "game/assets/art/back_patterns.h"

#include "game/assets/art/palette.h"

#include <cmath>
#include <initializer_list>

namespace art {
namespace {

// Kept as double so the halving and the coordinates below stay in floating point; kCx and kCy are
// the area's centre.
constexpr double kW = kBackPatternWidth;
constexpr double kH = kBackPatternHeight;
constexpr double kCx = kW / 2;
constexpr double kCy = kH / 2;

// The fill also clears the current path, so callers start the next shape from an empty path.
void fill_area(cairo_t* cr, Rgb c) {
    set_colour(cr, c);
    cairo_rectangle(cr, 0, 0, kW, kH);
    cairo_fill(cr);
}

// A frame line inset by `by` from the design area's edge.
void inner_frame(cairo_t* cr, double by, Rgb c, double width = 1) {
    // The rectangle spans from `by` to kW - by and kH - by, so a larger inset draws a smaller
    // frame; the corner radius stays 1.5.
    rounded_rect(cr, by, by, kW - 2 * by, kH - 2 * by, 1.5);
    set_colour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void add_stop(cairo_pattern_t* p, double at, Rgb c, double alpha = 1) {
    // cairo takes channels from 0 to 1, so each 0 to 255 component is divided by 255; alpha
    // defaults to opaque.
    cairo_pattern_add_color_stop_rgba(p, at, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

// A diamond (rhombus) centred on (cx, cy).
void rhombus(cairo_t* cr, double cx, double cy, double w, double h) {
    // Points go top, right, bottom, left, giving a diamond w wide and h tall; only the path is
    // built, and the caller fills it.
    cairo_move_to(cr, cx, cy - h / 2);
    cairo_line_to(cr, cx + w / 2, cy);
    cairo_line_to(cr, cx, cy + h / 2);
    cairo_line_to(cr, cx - w / 2, cy);
    cairo_close_path(cr);
}

// An Archimedean spiral of `turns` turns out to radius r, clockwise or not.
void spiral(cairo_t* cr, double cx, double cy, double r, double turns, bool clockwise,
            double start) {
    // 48 segments per turn, so the 2.3 turns the callers pass give int(110.4) = 110 steps; turns
    // must be at least 1/48 so that steps is not zero.
    const int steps = static_cast<int>(turns * 48);
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        // t runs from 0 to 1, so the angle sweeps `turns` full circles from `start` while the
        // radius grows linearly from 0 to r; with y pointing down, a growing angle turns clockwise
        // on screen.
        const double a = start + (clockwise ? 1 : -1) * t * turns * 2 * M_PI;
        const double x = cx + r * t * std::cos(a), y = cy + r * t * std::sin(a);
        // The first point starts a new sub-path, so the spiral is not joined to anything already
        // in the path.
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
}

} // namespace

void sunburst(cairo_t* cr, const BackColours& c) {
    fill_area(cr, c.main);
    // 28 equal wedges of 2π/28 each; only the 14 even ones are filled in accent, so they alternate
    // with the main ground.
    constexpr int kRays = 28;
    set_colour(cr, c.accent);
    for (int i = 0; i < kRays; i += 2) {
        const double a0 = 2 * M_PI * i / kRays, a1 = 2 * M_PI * (i + 1) / kRays;
        cairo_move_to(cr, kCx, kCy);
        cairo_line_to(cr, kCx + 60 * std::cos(a0), kCy + 60 * std::sin(a0));
        cairo_line_to(cr, kCx + 60 * std::cos(a1), kCy + 60 * std::sin(a1));
        cairo_close_path(cr);
    }
    // All 14 wedges are one path, so a single fill draws them.
    cairo_fill(cr);
    // Darker towards the edge, a glowing sun in the middle.
    cairo_pattern_t* shade = cairo_pattern_create_radial(kCx, kCy, 6, kCx, kCy, 30);
    add_stop(shade, 0, c.dark, 0);
    add_stop(shade, 1, c.dark, 0.75);
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);
    // The inner circle sits 1.5 up and left of centre, putting the highlight off centre; the arc
    // below limits the gradient to a disc of radius 7.5.
    cairo_pattern_t* sun = cairo_pattern_create_radial(kCx - 1.5, kCy - 1.5, 0.5, kCx, kCy, 7.5);
    add_stop(sun, 0, {254, 246, 190});
    add_stop(sun, 0.7, c.accent);
    add_stop(sun, 1, c.main);
    cairo_arc(cr, kCx, kCy, 7.5, 0, 2 * M_PI);
    cairo_set_source(cr, sun);
    cairo_fill(cr);
    cairo_pattern_destroy(sun);
}

void classic_lattice(cairo_t* cr, const BackColours& c) {
    fill_area(cr, c.accent);
    set_colour(cr, c.main);
    cairo_set_line_width(cr, 0.9);
    // Diagonals 3.5 apart in both directions; d runs from -kH to kW + kH so that lines starting
    // off either side still cross every part of the area.
    for (double d = -kH; d < kW + kH; d += 3.5) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + kH, kH);
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d - kH, kH);
    }
    cairo_stroke(cr);
    inner_frame(cr, 2.5, c.main, 1.2);
    // A small oval cartouche in the centre, as on the classic printed backs.
    cairo_save(cr);
    cairo_translate(cr, kCx, kCy);
    cairo_scale(cr, 7, 10);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    set_colour(cr, c.accent);
    // fill_preserve keeps the oval's path for the outline stroke that follows.
    cairo_fill_preserve(cr);
    set_colour(cr, c.main);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // The main colour set for the outline is still the source, so the central diamond is filled in
    // main.
    rhombus(cr, kCx, kCy, 6, 10);
    cairo_fill(cr);
}

void blue_and_gold(cairo_t* cr, const BackColours& c) {
    fill_area(cr, c.main);
    inner_frame(cr, 2.5, c.accent, 1);
    inner_frame(cr, 4.5, c.accent, 0.6);
    // An eight-pointed star in gold.
    set_colour(cr, c.accent);
    // 16 points from the top at i = 0: radius 12 where i is a multiple of 4 (top, right, bottom,
    // left), 8 at the four diagonals, and 4.2 at the odd points between them.
    cairo_move_to(cr, kCx, kCy - 12);
    for (int i = 1; i < 16; ++i) {
        const double a = -M_PI / 2 + M_PI * i / 8;
        const double r = (i % 2) ? 4.2 : (i % 4 == 0 ? 12 : 8);
        cairo_line_to(cr, kCx + r * std::cos(a), kCy + r * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_fill(cr);
    // A main-colour disc punched into the star's centre.
    cairo_arc(cr, kCx, kCy, 2.2, 0, 2 * M_PI);
    set_colour(cr, c.main);
    cairo_fill(cr);
    set_colour(cr, c.accent);
    // One small diamond 7.5 in from each corner, each filled before the next is built.
    for (double x : {7.5, kW - 7.5})
        for (double y : {7.5, kH - 7.5}) {
            rhombus(cr, x, y, 4, 5);
            cairo_fill(cr);
        }
}

void dark_orange(cairo_t* cr, const BackColours& c) {
    cairo_pattern_t* g = cairo_pattern_create_radial(kCx, kCy, 3, kCx, kCy, 32);
    add_stop(g, 0, c.accent);
    add_stop(g, 1, c.dark);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // Stripes in one diagonal direction only, at 45% dark over the glow.
    set_colour(cr, c.dark, 0.45);
    cairo_set_line_width(cr, 0.8);
    for (double d = -kH; d < kW + kH; d += 3) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + kH, kH);
    }
    cairo_stroke(cr);
    // The frame, the ring and the centre dot all share this same cream mix.
    inner_frame(cr, 3, mix(c.accent, palette::kCream, 0.45), 1);
    cairo_arc(cr, kCx, kCy, 8, 0, 2 * M_PI);
    set_colour(cr, mix(c.accent, palette::kCream, 0.45));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The ring's colour is still the source, so the inner disc shares it.
    cairo_arc(cr, kCx, kCy, 4, 0, 2 * M_PI);
    cairo_fill(cr);
}

void fancy(cairo_t* cr, const BackColours& c) {
    fill_area(cr, c.main);
    // A border of beads, an oval medallion and scrolls above and below it.
    set_colour(cr, c.accent);
    // Each bead is filled before the next arc, so no lines join them; the side rows begin at 5.8,
    // one 3.2 step below the top row at 2.6.
    for (double x = 3; x <= kW - 2; x += 3.2) {
        cairo_arc(cr, x, 2.6, 0.9, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_arc(cr, x, kH - 2.6, 0.9, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    for (double y = 5.8; y <= kH - 5; y += 3.2) {
        cairo_arc(cr, 2.6, y, 0.9, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_arc(cr, kW - 2.6, y, 0.9, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    inner_frame(cr, 5, c.accent, 0.8);
    cairo_set_line_width(cr, 1.3);
    // flip mirrors the scroll 15.5 above and below the centre; each scroll is two Bézier curves
    // spanning 20 units across.
    for (int flip : {-1, 1}) {
        const double y = kCy + flip * 15.5;
        cairo_move_to(cr, kCx - 10, y);
        cairo_curve_to(cr, kCx - 6, y - flip * 6, kCx - 2, y + flip * 2, kCx, y - flip * 2);
        cairo_curve_to(cr, kCx + 2, y + flip * 2, kCx + 6, y - flip * 6, kCx + 10, y);
        set_colour(cr, c.accent);
        cairo_stroke(cr);
    }
    // An 18 by 24 oval medallion, made by scaling inside save and restore as in classic_lattice.
    cairo_save(cr);
    cairo_translate(cr, kCx, kCy);
    cairo_scale(cr, 9, 12);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    set_colour(cr, c.accent);
    cairo_fill(cr);
    // A quatrefoil in the medallion.
    set_colour(cr, c.main);
    // Four main-colour discs of radius 2.6, set 3.2 right, below, left and above the centre,
    // overlap into the quatrefoil.
    for (int i = 0; i < 4; ++i) {
        const double a = M_PI / 2 * i;
        cairo_arc(cr, kCx + 3.2 * std::cos(a), kCy + 3.2 * std::sin(a), 2.6, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_arc(cr, kCx, kCy, 1.4, 0, 2 * M_PI);
    set_colour(cr, c.accent);
    cairo_fill(cr);
}

void lake(cairo_t* cr, const BackColours& c) {
    // Sky from the top to y = 28 and water from 28 to the bottom, so the two rectangles together
    // cover the area.
    constexpr double kHorizon = 28;
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kHorizon);
    add_stop(sky, 0, c.main);
    add_stop(sky, 1, {226, 232, 226});
    cairo_set_source(cr, sky);
    cairo_rectangle(cr, 0, 0, kW, kHorizon);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    cairo_arc(cr, 25, 11, 3.5, 0, 2 * M_PI);
    set_colour(cr, {250, 236, 170});
    cairo_fill(cr);
    // Far and near hills, each mirrored in the water below.
    auto hills = [&](double base, double sign) {
        cairo_move_to(cr, -1, base);
        cairo_line_to(cr, 6, base - sign * 12);
        cairo_line_to(cr, 13, base - sign * 6);
        cairo_line_to(cr, 21, base - sign * 15);
        cairo_line_to(cr, 36, base - sign * 3);
        cairo_line_to(cr, 36, base);
        cairo_close_path(cr);
    };
    hills(kHorizon, 1);
    set_colour(cr, {96, 116, 130});
    cairo_fill(cr);
    // The near shore: a dark band lying across the foot of the far hills.
    cairo_move_to(cr, -1, kHorizon);
    cairo_line_to(cr, -1, kHorizon - 5);
    cairo_curve_to(cr, 8, kHorizon - 9, 14, kHorizon - 2, 36, kHorizon - 6);
    cairo_line_to(cr, 36, kHorizon);
    cairo_close_path(cr);
    set_colour(cr, c.dark);
    cairo_fill(cr);
    cairo_pattern_t* water = cairo_pattern_create_linear(0, kHorizon, 0, kH);
    add_stop(water, 0, mix(c.accent, c.main, 0.5));
    add_stop(water, 1, mix(c.accent, {0, 0, 0}, 0.35));
    cairo_set_source(cr, water);
    cairo_rectangle(cr, 0, kHorizon, kW, kH - kHorizon);
    cairo_fill(cr);
    cairo_pattern_destroy(water);
    // The reflection is drawn after the water, at 60% height and 45% alpha, so the water shows
    // through it.
    hills(kHorizon, -0.6);
    set_colour(cr, {96, 116, 130}, 0.45);
    cairo_fill(cr);
    set_colour(cr, {230, 236, 240}, 0.6);
    cairo_set_line_width(cr, 0.8);
    // Six ripples 3.5 apart; x = 4 + (7i mod 17) gives 4, 11, 18, 8, 15, 5, and the lengths cycle
    // 8, 11, 14; one stroke after the loop draws them all.
    for (int i = 0; i < 6; ++i) {
        const double y = kHorizon + 4 + i * 3.5, x = 4 + (i * 7) % 17;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 8 + (i % 3) * 3, y);
    }
    cairo_stroke(cr);
}

void lily(cairo_t* cr, const BackColours& c) {
    cairo_pattern_t* water = cairo_pattern_create_radial(kCx, kCy, 4, kCx, kCy, 32);
    add_stop(water, 0, mix(c.main, {120, 180, 190}, 0.4));
    add_stop(water, 1, c.main);
    cairo_set_source(cr, water);
    cairo_paint(cr);
    cairo_pattern_destroy(water);
    // Lily pads, each a disc with a notch.
    struct Pad {
        double x, y, r, notch;
    };
    // notch is an angle in radians; each pad's arc leaves a 0.7 radian gap centred on it.
    const Pad pads[] = {{7, 9, 6, 0.6},
                        {29, 14, 5, 2.4},
                        {6, 40, 6.5, 5.2},
                        {28, 44, 5.5, 3.8},
                        {17, 37, 4.2, 1.2}};
    for (const Pad& p : pads) {
        cairo_move_to(cr, p.x, p.y);
        // Starting at the centre, the path runs out to the arc and closes back to the centre,
        // cutting the wedge-shaped notch.
        cairo_arc(cr, p.x, p.y, p.r, p.notch + 0.35, p.notch + 2 * M_PI - 0.35);
        cairo_close_path(cr);
        set_colour(cr, c.dark);
        cairo_fill_preserve(cr);
        set_colour(cr, mix(c.dark, {200, 230, 160}, 0.35));
        cairo_set_line_width(cr, 0.6);
        cairo_stroke(cr);
    }
    // The flower: two rings of pointed petals round a golden heart.
    for (int ring = 0; ring < 2; ++ring) {
        const int n = 8;
        const double len = ring ? 6 : 9, wid = ring ? 2.4 : 3;
        const Rgb col = ring ? mix(c.accent, {250, 236, 242}, 0.55) : c.accent;
        for (int i = 0; i < n; ++i) {
            const double a = 2 * M_PI * (i + ring * 0.5) / n;
            // Save and restore limit the translate and rotate to building the petal path; the fill
            // and stroke come after restore.
            cairo_save(cr);
            cairo_translate(cr, kCx, kCy - 2);
            cairo_rotate(cr, a);
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, wid, -len * 0.4, wid * 0.6, -len * 0.8, 0, -len);
            cairo_curve_to(cr, -wid * 0.6, -len * 0.8, -wid, -len * 0.4, 0, 0);
            cairo_restore(cr);
            set_colour(cr, col);
            cairo_fill_preserve(cr);
            set_colour(cr, mix(c.accent, {120, 30, 70}, 0.5), 0.8);
            cairo_set_line_width(cr, 0.4);
            cairo_stroke(cr);
        }
    }
    cairo_arc(cr, kCx, kCy - 2, 2.2, 0, 2 * M_PI);
    set_colour(cr, {246, 200, 60});
    cairo_fill(cr);
}

void metallic(cairo_t* cr, const BackColours& c) {
    // A diagonal gradient from the top-left corner to the bottom-right, with a bright accent band
    // just before the middle, at 0.48.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, kW, kH);
    add_stop(g, 0, c.dark);
    add_stop(g, 0.35, c.main);
    add_stop(g, 0.48, c.accent);
    add_stop(g, 0.6, c.main);
    add_stop(g, 1, c.dark);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // Fine brushed lines and a raised plate in the middle.
    cairo_set_line_width(cr, 0.5);
    // int(y*7) % 3 picks the colour: y = 0.75 gives 5 % 3 = 2 (accent), y = 2.25 gives 15 % 3 = 0
    // (dark); all at 12% alpha.
    for (double y = 0.75; y < kH; y += 1.5) {
        set_colour(cr, (static_cast<int>(y * 7) % 3) ? c.accent : c.dark, 0.12);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, kW, y);
        cairo_stroke(cr);
    }
    // The plate is outlined twice, light and then dark, one unit right and down, so it looks
    // raised.
    rounded_rect(cr, 7.5, 10.5, kW - 15, kH - 21, 3);
    set_colour(cr, c.accent, 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    rounded_rect(cr, 8.5, 11.5, kW - 15, kH - 21, 3);
    set_colour(cr, c.dark, 0.8);
    cairo_stroke(cr);
}

void simple(cairo_t* cr, const BackColours& c) {
    fill_area(cr, c.main);
    inner_frame(cr, 3.5, mix(c.main, palette::kCardFace, 0.55), 1);
}

void steel(cairo_t* cr, const BackColours& c) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kH);
    add_stop(g, 0, c.accent);
    add_stop(g, 0.45, c.main);
    add_stop(g, 0.55, mix(c.main, c.accent, 0.4));
    add_stop(g, 1, c.dark);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 0.5);
    // k = int(y*13) % 5 gives light lines for k 0 and 1 and dark ones otherwise, with alpha from
    // 0.08 to 0.24; y = 0.5 gives 6 % 5 = 1, a light line at 0.12.
    for (double y = 0.5; y < kH; y += 1) {
        const int k = static_cast<int>(y * 13) % 5;
        set_colour(cr, k < 2 ? Rgb{230, 234, 240} : c.dark, 0.08 + 0.04 * k);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, kW, y);
        cairo_stroke(cr);
    }
    // A rivet in each corner: a dark rim with a lit top.
    for (double x : {4.5, kW - 4.5})
        for (double y : {4.5, kH - 4.5}) {
            // Each disc is filled before the next arc, so no lines join the rivets; the lit top is
            // set 0.4 up and left.
            cairo_arc(cr, x, y, 2.2, 0, 2 * M_PI);
            set_colour(cr, c.dark);
            cairo_fill(cr);
            cairo_arc(cr, x - 0.4, y - 0.4, 1.3, 0, 2 * M_PI);
            set_colour(cr, {226, 230, 236});
            cairo_fill(cr);
        }
    // Inset half a unit so that the whole 1-wide stroke lies inside the area.
    rounded_rect(cr, 0.5, 0.5, kW - 1, kH - 1, 2);
    set_colour(cr, {226, 230, 236}, 0.7);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void swirls(cairo_t* cr, const BackColours& c) {
    fill_area(cr, c.main);
    set_colour(cr, c.accent);
    cairo_set_line_width(cr, 1.1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // k counts spirals across all rows; even k turn clockwise, and each starts at k*1.3 radians,
    // so neighbouring spirals differ.
    int k = 0;
    for (double y = 7; y < kH; y += 12.5)
        for (double x = (static_cast<int>(y) % 2) ? 8 : 9; x < kW; x += 17.5, ++k) {
            // spiral leaves its path open, so each one is stroked before the next begins.
            spiral(cr, x + ((k / 2) % 2) * 0, y, 7.5, 2.3, k % 2 == 0, k * 1.3);
            cairo_stroke(cr);
        }
    // Resets cairo's default butt caps so later drawing on the same context is unaffected.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void swirls_many(cairo_t* cr, const BackColours& c) {
    fill_area(cr, c.main);
    const Rgb colours[] = {{240, 90, 160}, {70, 200, 220},  {250, 180, 40},
                           {140, 220, 80}, {150, 120, 250}, {250, 110, 60}};
    cairo_set_line_width(cr, 1.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    int k = 0;
    for (double y = 7; y < kH; y += 12.5)
        for (double x = 8.5; x < kW; x += 17.5, ++k) {
            // The six colours repeat with k, so each spiral differs from its neighbours.
            set_colour(cr, colours[k % 6]);
            spiral(cr, x, y, 7.5, 2.3, k % 2 == 0, k * 1.3);
            cairo_stroke(cr);
        }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void tartan(cairo_t* cr, const BackColours& c) {
    fill_area(cr, c.main);
    // The same sett across and down: a broad green band, a navy band and
    // thin yellow and light lines, woven over the red ground.
    auto bands = [&](bool vertical) {
        // The sett repeats every 16 units from p = -2; the light 0.6 line at 3 lies inside the
        // green band and is painted over it.
        for (double p = -2; p < 56; p += 16) {
            struct Stripe {
                double at, width;
                Rgb colour;
                double alpha;
            };
            const Stripe stripes[] = {{0, 6, c.accent, 0.6},
                                      {8, 3, c.dark, 0.55},
                                      {12.5, 0.8, {236, 200, 60}, 0.85},
                                      {3, 0.6, {230, 226, 210}, 0.5}};
            for (const Stripe& s : stripes) {
                if (vertical)
                    cairo_rectangle(cr, p + s.at, 0, s.width, kH);
                else
                    cairo_rectangle(cr, 0, p + s.at, kW, s.width);
                set_colour(cr, s.colour, s.alpha);
                cairo_fill(cr);
            }
        }
    };
    // Horizontal bands first, then vertical ones in the same translucent colours over them, so the
    // crossings blend like a woven check.
    bands(false);
    bands(true);
}

void yellow_and_brown(cairo_t* cr, const BackColours& c) {
    fill_area(cr, c.accent);
    // Harlequin: rows of yellow diamonds on brown.
    set_colour(cr, c.main);
    // Diamonds are centred on a grid of their own width and height, so neighbours meet point to
    // point and leave brown diamonds between; the loops run past the edges to draw the partial
    // ones, all in one fill.
    const double w = 7, h = 10.2;
    for (double y = 0; y <= kH + h; y += h)
        for (double x = 0; x <= kW + w; x += w)
            rhombus(cr, x, y, w, h);
    cairo_fill(cr);
    inner_frame(cr, 2.5, c.dark, 1.2);
}

} // namespace art
