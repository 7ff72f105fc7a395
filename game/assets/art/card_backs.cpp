/*
 * Maps each back number to a name, a pattern routine and three colours, and draws the back as an
 * ivory card with that pattern clipped inside its margin. Several backs share one routine and
 * differ only in their BackColours, such as the three Classic and three Fancy entries.
 * draw_card_back_at does the layering, and draw_card_back adds the felt behind it for the picture
 * list.
 */
#include "game/assets/art/card_backs.h"

#include "game/assets/art/back_patterns.h"
#include "game/assets/art/card_face.h"
#include "game/assets/art/palette.h"

namespace art {
namespace {

// How each back is drawn: the pattern routine and its colours.
struct BackDesign {
    const char* name;
    void (*pattern)(cairo_t* cr, const BackColours& c);
    BackColours colours;
};

// Indexed by back number minus 1, so entry order is the settings-list order and number 1 is
// Sunburst; callers must pass 1 .. kCardBackCount, as neither lookup checks the range.
const BackDesign kBacks[kCardBackCount] = {
    {"Sunburst (Default)", sunburst, {{232, 120, 24}, {252, 206, 64}, {176, 56, 16}}},
    {"Classic Blue", classic_lattice, {{28, 64, 160}, {216, 226, 244}, {20, 44, 112}}},
    {"Classic Green", classic_lattice, {{24, 120, 56}, {214, 236, 214}, {14, 80, 36}}},
    {"Classic Red", classic_lattice, {{180, 28, 36}, {244, 218, 214}, {124, 16, 24}}},
    {"Dark Blue and Gold", blue_and_gold, {{16, 28, 84}, {220, 178, 64}, {8, 14, 48}}},
    {"Dark Orange", dark_orange, {{176, 70, 8}, {214, 106, 24}, {118, 42, 4}}},
    {"Fancy Blue", fancy, {{30, 70, 170}, {232, 236, 246}, {14, 34, 100}}},
    {"Fancy Green", fancy, {{20, 120, 64}, {230, 242, 230}, {10, 72, 36}}},
    {"Fancy Red", fancy, {{178, 24, 40}, {246, 230, 226}, {110, 10, 22}}},
    {"Lake", lake, {{92, 150, 210}, {40, 100, 150}, {52, 84, 62}}},
    {"Lily", lily, {{20, 70, 90}, {240, 150, 186}, {46, 130, 56}}},
    {"Metallic Green", metallic, {{18, 90, 46}, {150, 220, 160}, {8, 50, 24}}},
    {"Metallic Purple", metallic, {{84, 36, 124}, {204, 160, 236}, {44, 16, 70}}},
    {"Simple Blue", simple, {{40, 84, 184}, {0, 0, 0}, {24, 54, 130}}},
    {"Simple Green", simple, {{34, 136, 70}, {0, 0, 0}, {20, 90, 44}}},
    {"Simple Red", simple, {{196, 36, 40}, {0, 0, 0}, {136, 20, 24}}},
    {"Steel", steel, {{120, 128, 138}, {206, 212, 220}, {62, 68, 76}}},
    {"Swirls", swirls_many, {{34, 28, 60}, {0, 0, 0}, {20, 16, 36}}},
    {"Swirls, Blue", swirls, {{18, 40, 110}, {110, 170, 240}, {10, 22, 66}}},
    {"Swirls, Gold", swirls, {{74, 44, 14}, {236, 190, 70}, {40, 22, 6}}},
    {"Tartan", tartan, {{170, 24, 32}, {20, 80, 44}, {16, 30, 80}}},
    {"Yellow and Brown", yellow_and_brown, {{236, 196, 40}, {112, 66, 22}, {80, 46, 14}}},
};

} // namespace

const char* card_back_name(int number) {
    return kBacks[number - 1].name;
}

void draw_card_back_at(cairo_t* cr, int number, double x, double y) {
    const BackDesign& d = kBacks[number - 1];
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The ivory margin of a printed card, then the design inside it.
    card_outline(cr, 0, 0);
    set_colour(cr, palette::kCardFace);
    cairo_fill(cr);
    // Inner save holds the clip: the 35 x 51 design area at (2, 2) leaves a 2 px margin on each
    // side of the 39 x 55 card (2 + 35 + 2 = 39). Translating by (2, 2) lets every pattern draw
    // from (0, 0), and restore drops both clip and shift before the frame is stroked.
    cairo_save(cr);
    rounded_rect(cr, 2, 2, kBackPatternWidth, kBackPatternHeight, 2.5);
    cairo_clip(cr);
    cairo_translate(cr, 2, 2);
    d.pattern(cr, d.colours);
    cairo_restore(cr);
    // A 1 px rule in the back's dark colour, inset 2.5, covers the clipped design's edge; line
    // width 1 stays set for the outer outline below.
    rounded_rect(cr, 2.5, 2.5, kCardWidth - 5, kCardHeight - 5, 2);
    set_colour(cr, d.colours.dark);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    card_outline(cr, 0, 0);
    set_colour(cr, palette::kCardEdge);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void draw_card_back(cairo_t* cr, int number) {
    // Felt first, so the card's rounded corners show the board colour.
    fill_all(cr, palette::kFelt);
    draw_card_back_at(cr, number, 0, 0);
}

} // namespace art
