/*
 * Wraps the runtime's drawing and control services for the controls. Each runtime routine is an
 * Entry looked up by name on its first call. Every wrapper checks that its entry was found, and
 * that it has a graphics object or control, before calling; otherwise it returns 0, false or
 * nothing. Painter takes the control's graphics object in its constructor and releases it in its
 * destructor, so drawing happens within one Painter's lifetime. Its line, frame, bevel and
 * triangle helpers all come down to filled rectangles. set_class_handle must run for a Kind before
 * instance_data can find that class's data.
 */
#include "painter.h"

#include "control_data.h"
#include "runtime_calls.h"

namespace bevelkit {
namespace {

Entry<int32_t (*)(int32_t)> g_system_color{"VELTSystemColor"};
Entry<bool (*)(Object*, void*)> g_bounds{"PluginGetControlBounds"};
Entry<void (*)(Object*)> g_invalidate{"VELTInvalidateControl"};
Entry<double (*)()> g_microseconds{"RuntimeMicroseconds"};
// GetEventInstance serves two callers: has_handler tests its result for null, and raise_event
// calls the routine it returns.
Entry<void* (*)(Object*, const VELTEvent*)> g_event_handler{"GetEventInstance"};
Entry<void* (*)(Object*, void*)> g_instance_data{"PluginInstanceData"};

// The graphics entries used by Painter, which calls none of them without first checking that the
// entry exists.
Entry<Object* (*)(Object*)> g_control_graphics{"VELTGetControlGraphics"};
Entry<void (*)(Object*)> g_unlock_object{"VELTUnlockObject"};
Entry<String* (*)(const char*, int32_t)> g_build_string{"VELTBuildString"};
Entry<void (*)(String*)> g_unlock_string{"VELTUnlockString"};
Entry<void (*)(Object*, int32_t, int32_t)> g_fore_color{"graphicsForeColorSetter"};
Entry<void (*)(Object*, int32_t, int32_t, int32_t, int32_t)> g_fill_rect{"RuntimeGraphicsFillRect"};
Entry<void (*)(Object*, int32_t, int32_t, int32_t, int32_t)> g_draw_line{"RuntimeGraphicsDrawLine"};
Entry<void (*)(Object*, int32_t, String*)> g_text_font{"graphicsTextFontSetter"};
Entry<void (*)(Object*, int32_t, int32_t)> g_text_size{"graphicsTextSizeSetter"};
Entry<void (*)(Object*, int32_t, bool)> g_bold{"graphicsBoldSetter"};
Entry<void (*)(Object*, int32_t, bool)> g_italic{"graphicsItalicSetter"};
Entry<void (*)(Object*, int32_t, bool)> g_underline{"graphicsUnderlineSetter"};
Entry<int32_t (*)(Object*, String*)> g_string_width{"RuntimeGraphicsStringWidth"};
Entry<int32_t (*)(Object*)> g_text_ascent{"RuntimeGraphicsTextAscent"};
Entry<int32_t (*)(Object*)> g_text_height{"RuntimeGraphicsTextHeight"};
Entry<void (*)(Object*, String*, int32_t, int32_t, int32_t)> g_draw_string{
    "RuntimeGraphicsDrawString"};
Entry<void (*)(Object*, Object*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
               int32_t)>
    g_draw_picture{"RuntimeGraphicsDrawPicture"};
Entry<int32_t (*)(Object*, int32_t)> g_picture_width{"pictureWidthGetter"};
Entry<int32_t (*)(Object*, int32_t)> g_picture_height{"pictureHeightGetter"};

// One class handle per Kind, filled by set_class_handle. A slot that was never set stays null, and
// instance_data then passes null as the class.
void* g_classes[int(Kind::count)];

// A String for the runtime's entries, released when it goes.
class Text {
  public:
    // If VELTBuildString is missing, m_string stays null and callers pass that null on to the
    // runtime.
    explicit Text(const std::string& s) {
        if (auto build = g_build_string())
            m_string = build(s.data(), int32_t(s.size()));
    }
    // Releases the String built in the constructor when the Text goes out of scope, so a temporary
    // Text lives exactly as long as the call that uses it.
    ~Text() {
        if (auto unlock = g_unlock_string())
            unlock(m_string);
    }
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    String* get() const { return m_string; }

  private:
    String* m_string = nullptr;
};

} // namespace

void set_class_handle(Kind kind, void* handle) {
    g_classes[int(kind)] = handle;
}

// Returns null when there is no control or no PluginInstanceData entry. Callers cast the result to
// the data struct of the Kind they pass.
void* instance_data(Object* self, Kind kind) {
    auto data = g_instance_data();
    return self && data ? data(self, g_classes[int(kind)]) : nullptr;
}

int32_t system_color(int32_t index) {
    auto colour = g_system_color();
    return colour ? colour(index) : 0;
}

// The result is true only when a control was given, the entry exists and the runtime reports
// success; `out` is left untouched otherwise.
bool bounds_of(Object* control, VELTRect& out) {
    auto bounds = g_bounds();
    return control && bounds && bounds(control, &out);
}

// Half-open: left and top are inside, right and bottom are outside. For {top 0, left 0, bottom 10,
// right 10}, x = 9 is inside and x = 10 is not.
bool contains(const VELTRect& r, int32_t x, int32_t y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

void redraw(Object* control) {
    if (auto invalidate = g_invalidate())
        invalidate(control);
}

// Microseconds are divided by 1000, truncated through uint64_t and then cut to 32 bits, so the
// value wraps after 2^32 ms, about 49.7 days. For example, 2,500,400 µs gives 2500. A missing
// clock gives 0.
uint32_t now_ms() {
    auto clock = g_microseconds();
    return clock ? uint32_t(uint64_t(clock() / 1000.0)) : 0;
}

bool has_handler(Object* control, const VELTEvent& event) {
    auto handler = g_event_handler();
    return handler && handler(control, &event);
}

// The found handler is cast to take the control and two integers and to return bool, and it is
// called with `a` and `b` whatever the event declares.
bool raise_event(Object* control, const VELTEvent& event, int32_t a, int32_t b) {
    auto find = g_event_handler();
    void* handler = find ? find(control, &event) : nullptr;
    if (!handler)
        return false;
    return reinterpret_cast<bool (*)(Object*, int32_t, int32_t)>(handler)(control, a, b);
}

// m_graphics stays null when the entry is missing or returns null. ok() reports this, and each
// drawing method returns early.
Painter::Painter(Object* control) {
    if (auto graphics = g_control_graphics())
        m_graphics = graphics(control);
}

Painter::~Painter() {
    if (auto unlock = g_unlock_object())
        unlock(m_graphics);
}

// Each graphics setter in this file receives 0 as its second argument, ahead of the value.
void Painter::colour(int32_t c) {
    if (auto set = g_fore_color())
        set(m_graphics, 0, c);
}

// Empty or inverted rectangles are dropped before the colour is set. The runtime receives left,
// top, width and height.
void Painter::fill(const VELTRect& r, int32_t c) {
    auto fill_rect = g_fill_rect();
    if (!m_graphics || !fill_rect || r.right <= r.left || r.bottom <= r.top)
        return;
    colour(c);
    fill_rect(m_graphics, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Turns the inclusive span into a rectangle one pixel high. For example, hline(2, 5, 7) fills {top
// 7, left 2, bottom 8, right 6}, which is four pixels. With x0 > x1, nothing is drawn.
void Painter::hline(int32_t x0, int32_t x1, int32_t y, int32_t c) {
    fill({y, x0, y + 1, x1 + 1}, c);
}

void Painter::vline(int32_t x, int32_t y0, int32_t y1, int32_t c) {
    fill({y0, x, y1 + 1, x + 1}, c);
}

void Painter::pixel(int32_t x, int32_t y, int32_t c) {
    fill({y, x, y + 1, x + 1}, c);
}

void Painter::line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t c) {
    auto draw_line = g_draw_line();
    if (!m_graphics || !draw_line)
        return;
    colour(c);
    draw_line(m_graphics, x0, y0, x1, y1);
}

// The top and left edges are drawn first and the bottom and right edges second, so the bottom-left
// and top-right corner pixels end up in bottom_right.
void Painter::frame(const VELTRect& r, int32_t top_left, int32_t bottom_right) {
    if (r.right - r.left < 1 || r.bottom - r.top < 1)
        return;
    hline(r.left, r.right - 1, r.top, top_left);
    vline(r.left, r.top, r.bottom - 1, top_left);
    hline(r.left, r.right - 1, r.bottom - 1, bottom_right);
    vline(r.right - 1, r.top, r.bottom - 1, bottom_right);
}

// The outer ring is highlight over dark shadow, and the inner ring is light over button shadow.
// The result shrinks r by two on each side, so {0, 0, 12, 20} gives {2, 2, 10, 18}.
VELTRect Painter::raised(const VELTRect& r) {
    frame(r, system_color(VELT_COLOR_BUTTON_HIGHLIGHT), system_color(VELT_COLOR_DARK_SHADOW));
    VELTRect inner = {r.top + 1, r.left + 1, r.bottom - 1, r.right - 1};
    frame(inner, system_color(VELT_COLOR_LIGHT), system_color(VELT_COLOR_BUTTON_SHADOW));
    return {inner.top + 1, inner.left + 1, inner.bottom - 1, inner.right - 1};
}

// The same two rings as raised with the light and dark sides swapped, so the top-left edges are
// darker and the result is again r shrunk by two on each side.
VELTRect Painter::sunken(const VELTRect& r) {
    frame(r, system_color(VELT_COLOR_BUTTON_SHADOW), system_color(VELT_COLOR_BUTTON_HIGHLIGHT));
    VELTRect inner = {r.top + 1, r.left + 1, r.bottom - 1, r.right - 1};
    frame(inner, system_color(VELT_COLOR_DARK_SHADOW), system_color(VELT_COLOR_LIGHT));
    return {inner.top + 1, inner.left + 1, inner.bottom - 1, inner.right - 1};
}

// Row i (0 at the tip) is 2i + 1 pixels wide; the triangle's middle row
// lies on the centre.
void Painter::triangle(int32_t cx, int32_t cy, int32_t size, Direction d, int32_t c) {
    // For example, pointing up with size 3 at (5, 5), along is i − 1, so rows y = 4, 5, 6 span x
    // 5..5, 4..6 and 3..7. Pointing down mirrors this, with the tip at y = 6. Left and right do
    // the same with columns.
    for (int32_t i = 0; i < size; ++i) {
        int32_t along = i - size / 2;
        switch (d) {
        case Direction::down:
            hline(cx - i, cx + i, cy + size / 2 - i, c);
            break;
        case Direction::up:
            hline(cx - i, cx + i, cy + along, c);
            break;
        case Direction::right:
            vline(cx + size / 2 - i, cy - i, cy + i, c);
            break;
        case Direction::left:
            vline(cx + along, cy - i, cy + i, c);
            break;
        }
    }
}

// A null face falls back to a temporary "System" String that is released when that block ends. A
// size of 0 or less becomes 12. Each of the five setters is skipped on its own if its entry is
// missing.
void Painter::font(String* face, int32_t size, bool bold, bool italic, bool underline) {
    if (!m_graphics)
        return;
    if (auto set = g_text_font()) {
        if (face) {
            set(m_graphics, 0, face);
        } else {
            Text system("System");
            set(m_graphics, 0, system.get());
        }
    }
    if (auto set = g_text_size())
        set(m_graphics, 0, size > 0 ? size : 12);
    if (auto set = g_bold())
        set(m_graphics, 0, bold);
    if (auto set = g_italic())
        set(m_graphics, 0, italic);
    if (auto set = g_underline())
        set(m_graphics, 0, underline);
}

// The String is built before the checks, so it is created and released even when the result is 0.
int32_t Painter::text_width(const std::string& s) {
    auto width = g_string_width();
    Text text(s);
    return m_graphics && width ? width(m_graphics, text.get()) : 0;
}

int32_t Painter::text_ascent() {
    auto ascent = g_text_ascent();
    return m_graphics && ascent ? ascent(m_graphics) : 0;
}

int32_t Painter::text_height() {
    auto height = g_text_height();
    return m_graphics && height ? height(m_graphics) : 0;
}

// Empty text returns before any String is built. x and baseline are passed through unchanged.
void Painter::text(const std::string& s, int32_t x, int32_t baseline, int32_t c) {
    auto draw = g_draw_string();
    if (!m_graphics || !draw || s.empty())
        return;
    colour(c);
    Text text(s);
    draw(m_graphics, text.get(), x, baseline, 0);
}

// Draws the whole picture at its own size: the destination is x, y, width, height and the source
// is 0, 0, width, height. A null picture or one of zero size draws nothing.
void Painter::picture(Object* picture, int32_t x, int32_t y) {
    auto draw = g_draw_picture();
    int32_t width = picture_width(picture), height = picture_height(picture);
    if (!m_graphics || !draw || width <= 0 || height <= 0)
        return;
    draw(m_graphics, picture, x, y, width, height, 0, 0, width, height);
}

// 0 for a null picture or a missing getter. picture() treats that as nothing to draw.
int32_t Painter::picture_width(Object* picture) {
    auto width = g_picture_width();
    return picture && width ? width(picture, 0) : 0;
}

int32_t Painter::picture_height(Object* picture) {
    auto height = g_picture_height();
    return picture && height ? height(picture, 0) : 0;
}

} // namespace bevelkit
