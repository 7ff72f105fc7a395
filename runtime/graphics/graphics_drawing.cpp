// What a Graphics draws: filled and outlined rectangles and ovals, lines,
// text at a baseline with optional wrapping, and pictures. Coordinates are
// the target's; nil, a negative size or a rectangle far off draws nothing.
#include "runtime/graphics/graphics_internal.h"

namespace rt::graphics {
namespace {

// The classic button face that ClearRect paints with.
constexpr platform::Color kButtonFace = platform::rgb(192, 192, 192);
// Natural size in DrawPicture's width, height and source sizes.
constexpr int32_t kNaturalSize = -10000;
// The right edge of an unwrapped text box and the bottom of every one.
constexpr int32_t kUnwrappedRight = 30000;
constexpr int32_t kTextBottom = 32767;

void fill(Object* g, int32_t x, int32_t y, int32_t width, int32_t height, bool clear) {
    DrawingState* s = select_state(g);
    platform::Rect r;
    if (s && target_rect(*s, x, y, width, height, r))
        platform::fill_rect(s->dc, r, clear ? kButtonFace : fore_colour(*s));
}

enum class Shape { rectangle, oval, round_rectangle };

// A shape outlined with the pen or filled, in the fore colour; a round
// rectangle's corners are quarters of a corner_width x corner_height ellipse.
void shape(Object* g, int32_t x, int32_t y, int32_t width, int32_t height, Shape kind, bool filled,
           int32_t corner_width = 0, int32_t corner_height = 0) {
    DrawingState* s = select_state(g);
    platform::Rect r;
    if (!s || !target_rect(*s, x, y, width, height, r))
        return;
    platform::Color c = fore_colour(*s);
    platform::set_pen(s->dc, c, std::max(s->pen_width, 1));
    platform::set_brush(s->dc, c);
    switch (kind) {
    case Shape::rectangle:
        platform::draw_rectangle(s->dc, r, filled);
        break;
    case Shape::oval:
        platform::draw_ellipse(s->dc, r, filled);
        break;
    case Shape::round_rectangle:
        platform::draw_round_rect(s->dc, r, corner_width, corner_height, filled);
        break;
    }
}

// The text as UTF-8 for the platform (runtime Strings are Windows-1252),
// with the application's line breaks (CR, CR LF, LF) as LF.
std::string text_of(String* text) {
    std::string utf8 = platform::cp1252_to_utf8(string_view_of(text));
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '\r') {
            out += '\n';
            if (i + 1 < utf8.size() && utf8[i + 1] == '\n')
                ++i;
        } else {
            out += utf8[i];
        }
    }
    return out;
}

int32_t ascent_of(const DrawingState& s) {
    platform::FontMetrics m;
    return platform::dc_font_metrics(s.dc, m) ? m.ascent : 0;
}

} // namespace
} // namespace rt::graphics

using namespace rt;
using namespace rt::graphics;

// Fills (x, y) to (x + width, y + height), right and bottom edges excluded.
extern "C" void RuntimeGraphicsFillRect(Object* g, int32_t x, int32_t y, int32_t width,
                                        int32_t height) {
    fill(g, x, y, width, height, false);
}

extern "C" void RuntimeGraphicsClearRect(Object* g, int32_t x, int32_t y, int32_t width,
                                         int32_t height) {
    fill(g, x, y, width, height, true);
}

extern "C" void RuntimeGraphicsDrawRect(Object* g, int32_t x, int32_t y, int32_t width,
                                        int32_t height) {
    shape(g, x, y, width, height, Shape::rectangle, false);
}

extern "C" void RuntimeGraphicsDrawOval(Object* g, int32_t x, int32_t y, int32_t width,
                                        int32_t height) {
    shape(g, x, y, width, height, Shape::oval, false);
}

extern "C" void RuntimeGraphicsFillOval(Object* g, int32_t x, int32_t y, int32_t width,
                                        int32_t height) {
    shape(g, x, y, width, height, Shape::oval, true);
}

extern "C" void RuntimeGraphicsDrawRoundRect(Object* g, int32_t x, int32_t y, int32_t width,
                                             int32_t height, int32_t corner_width,
                                             int32_t corner_height) {
    shape(g, x, y, width, height, Shape::round_rectangle, false, corner_width, corner_height);
}

extern "C" void RuntimeGraphicsFillRoundRect(Object* g, int32_t x, int32_t y, int32_t width,
                                             int32_t height, int32_t corner_width,
                                             int32_t corner_height) {
    shape(g, x, y, width, height, Shape::round_rectangle, true, corner_width, corner_height);
}

// The colour of a pixel of the target; black outside it.
extern "C" int32_t graphicsPixelGetter(Object* g, int32_t x, int32_t y) {
    DrawingState* s = select_state(g);
    platform::Rect r;
    platform::Color c = 0;
    if (s && target_rect(*s, x, y, 1, 1, r))
        platform::get_pixel(s->dc, {r.left, r.top}, c);
    return int32_t(c);
}

// Sets a pixel of the target; nothing outside it.
extern "C" void graphicsPixelSetter(Object* g, int32_t x, int32_t y, int32_t colour) {
    DrawingState* s = select_state(g);
    platform::Rect r;
    if (s && target_rect(*s, x, y, 1, 1, r))
        platform::set_pixel(s->dc, {r.left, r.top}, platform::Color(colour) & 0xFFFFFF);
}

// A line drawn once for each row of the pen's height.
extern "C" void RuntimeGraphicsDrawLine(Object* g, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    DrawingState* s = select_state(g);
    platform::Rect ends;
    if (!s || !target_rect(*s, std::min(x1, x2), std::min(y1, y2),
                           int64_t(std::abs(int64_t(x2) - x1)) + 1,
                           int64_t(std::abs(int64_t(y2) - y1)) + 1, ends))
        return;
    platform::set_pen(s->dc, fore_colour(*s), std::max(s->pen_width, 1));
    for (int32_t row = 0; row < std::max(s->pen_height, 1); ++row) {
        platform::Point from{x1 + s->origin.x, y1 + s->origin.y + row};
        platform::Point to{x2 + s->origin.x, y2 + s->origin.y + row};
        platform::draw_line(s->dc, from, to);
    }
}

// Text in the fore colour on a transparent background; y is the baseline
// of the first line. Wrapped at x + wrap_width when that is not 0, and at
// line breaks always.
extern "C" void RuntimeGraphicsDrawString(Object* g, String* text, int32_t x, int32_t y,
                                          int32_t wrap_width) {
    DrawingState* s = select_state(g);
    if (!s || !text)
        return;
    int64_t top = int64_t(y) - ascent_of(*s);
    int64_t width = wrap_width != 0 ? int64_t(wrap_width) : int64_t(kUnwrappedRight) - x;
    platform::Rect box;
    if (!target_rect(*s, x, top, width, int64_t(kTextBottom) - top, box))
        return;
    platform::Color old_colour = platform::text_color(s->dc);
    platform::TextAlign old_align = platform::text_align(s->dc);
    platform::set_text_color(s->dc, fore_colour(*s));
    platform::set_text_align(s->dc, platform::TextAlign::left | platform::TextAlign::top);
    platform::draw_text_box(s->dc, box, text_of(text),
                            wrap_width != 0 ? uint32_t(platform::text_wrap) : 0u);
    platform::set_text_align(s->dc, old_align);
    platform::set_text_color(s->dc, old_colour);
}

extern "C" int32_t RuntimeGraphicsStringWidth(Object* g, String* text) {
    DrawingState* s = select_state(g);
    platform::TextExtent extent;
    if (!s || !text || !platform::text_extent(s->dc, text_of(text), extent))
        return 0;
    return extent.width;
}

extern "C" int32_t RuntimeGraphicsTextHeight(Object* g) {
    DrawingState* s = select_state(g);
    platform::FontMetrics m;
    return s && platform::dc_font_metrics(s->dc, m) ? m.line_height : 0;
}

extern "C" int32_t RuntimeGraphicsTextAscent(Object* g) {
    DrawingState* s = select_state(g);
    return s ? ascent_of(*s) : 0;
}

// The source rectangle of the picture into the destination rectangle,
// scaled when the sizes differ. -10000 as width or height means the
// picture's; as source width or height, the destination's.
extern "C" void RuntimeGraphicsDrawPicture(Object* g, Object* picture, int32_t x, int32_t y,
                                           int32_t width, int32_t height, int32_t source_x,
                                           int32_t source_y, int32_t source_width,
                                           int32_t source_height) {
    DrawingState* s = select_state(g);
    if (!s || !is_picture(picture))
        return;
    if (width == kNaturalSize)
        width = picture_width(picture);
    if (height == kNaturalSize)
        height = picture_height(picture);
    if (source_width == kNaturalSize)
        source_width = width;
    if (source_height == kNaturalSize)
        source_height = height;
    platform::Rect dst;
    if (!target_rect(*s, x, y, width, height, dst) || source_width <= 0 || source_height <= 0 ||
        source_x < 0 || source_y < 0 ||
        int64_t(source_x) + source_width > platform::max_coordinate ||
        int64_t(source_y) + source_height > platform::max_coordinate)
        return;
    platform::Rect src{source_x, source_y, source_x + source_width, source_y + source_height};
    draw_picture(picture, s->dc, dst, src);
}
