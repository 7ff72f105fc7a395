// The three alert icons a Graphics draws at 32 x 32: stop (a red disc with
// a white cross), note (a blue disc with a white "i") and caution (a yellow
// triangle with a black "!"), drawn with shapes so that they need no
// artwork of their own.
#include "runtime/graphics/graphics_internal.h"

namespace rt::graphics {
namespace {

constexpr int32_t kIconSize = 32;
constexpr platform::Color kIconWhite = platform::rgb(255, 255, 255);
constexpr platform::Color kIconBlack = platform::rgb(0, 0, 0);
constexpr platform::Color kIconOutline = platform::rgb(64, 64, 64);

enum class Icon { stop, note, caution };

void fill(platform::DcId dc, int32_t x, int32_t y, int32_t width, int32_t height,
          platform::Color c) {
    platform::fill_rect(dc, platform::make_rect(x, y, width, height), c);
}

void disc(platform::DcId dc, int32_t x, int32_t y, platform::Color c) {
    platform::set_pen(dc, kIconOutline, 1);
    platform::set_brush(dc, c);
    platform::draw_ellipse(dc, platform::make_rect(x, y, kIconSize, kIconSize), true);
}

void draw_stop(platform::DcId dc, int32_t x, int32_t y) {
    disc(dc, x, y, platform::rgb(200, 0, 0));
    for (int32_t i = 0; i < 14; ++i) {
        fill(dc, x + 9 + i, y + 9 + i, 2, 1, kIconWhite);
        fill(dc, x + 22 - i, y + 9 + i, 2, 1, kIconWhite);
    }
}

void draw_note(platform::DcId dc, int32_t x, int32_t y) {
    disc(dc, x, y, platform::rgb(0, 0, 200));
    fill(dc, x + 14, y + 7, 4, 4, kIconWhite);
    fill(dc, x + 14, y + 13, 4, 12, kIconWhite);
    fill(dc, x + 12, y + 13, 2, 2, kIconWhite);
    fill(dc, x + 12, y + 23, 8, 2, kIconWhite);
}

// The triangle row by row: apex at the top centre, base on row 29.
void draw_caution(platform::DcId dc, int32_t x, int32_t y) {
    constexpr int32_t kTop = 2, kBase = 29;
    for (int32_t row = kTop; row <= kBase; ++row) {
        int32_t half = 1 + (row - kTop) * 14 / (kBase - kTop);
        int32_t left = x + 16 - half, width = 2 * half;
        bool edge = row == kBase;
        fill(dc, left, y + row, width, 1, edge ? kIconOutline : platform::rgb(255, 220, 0));
        fill(dc, left, y + row, 1, 1, kIconOutline);
        fill(dc, left + width - 1, y + row, 1, 1, kIconOutline);
    }
    fill(dc, x + 15, y + 10, 3, 11, kIconBlack);
    fill(dc, x + 15, y + 23, 3, 3, kIconBlack);
}

void draw_icon(Object* g, int32_t x, int32_t y, Icon icon) {
    DrawingState* s = select_state(g);
    platform::Rect r;
    if (!s || !target_rect(*s, x, y, kIconSize, kIconSize, r))
        return;
    switch (icon) {
    case Icon::stop:
        draw_stop(s->dc, r.left, r.top);
        break;
    case Icon::note:
        draw_note(s->dc, r.left, r.top);
        break;
    case Icon::caution:
        draw_caution(s->dc, r.left, r.top);
        break;
    }
}

} // namespace
} // namespace rt::graphics

using namespace rt;
using namespace rt::graphics;

extern "C" void RuntimeGraphicsDrawStopIcon(Object* g, int32_t x, int32_t y) {
    draw_icon(g, x, y, Icon::stop);
}

extern "C" void RuntimeGraphicsDrawNoteIcon(Object* g, int32_t x, int32_t y) {
    draw_icon(g, x, y, Icon::note);
}

extern "C" void RuntimeGraphicsDrawCautionIcon(Object* g, int32_t x, int32_t y) {
    draw_icon(g, x, y, Icon::caution);
}
