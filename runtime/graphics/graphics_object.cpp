// The Graphics class: its drawing state, attaching that state to its device
// context before each operation, fonts from the platform's shared list, and
// the properties.
#include "runtime/graphics/graphics_internal.h"

#include "runtime/core/core.h"

#include <algorithm>
#include <mutex>

namespace rt::graphics {
namespace {

// Only one drawing state is attached to a context at a time; the lock
// guards attaching (re-entrant for the drawing thread).
std::recursive_mutex g_attach_lock;
// The state last attached to its device context. select_state skips attaching again while this
// matches and the state's font is current, so setting it to null makes the next select_state redo
// the clip, background mode and font.
DrawingState* g_current = nullptr;

// Frees the platform font if there is one and marks the font stale, so the next update_font builds
// a new one.
void release_font(DrawingState& s) {
    if (s.font)
        platform::release_font(s.font);
    s.font = 0;
    s.font_current = false;
}

// The state is taken off the object before anything is freed. Under the lock, g_current is cleared
// when it points here, so that neither select_state nor detach_current_state can touch the deleted
// state afterwards. The context is released only when owns_dc was set at creation.
void destroy_graphics(Object* object, ClassRecord*) {
    auto* g = reinterpret_cast<GraphicsObject*>(object);
    DrawingState* s = g->state;
    g->state = nullptr;
    if (!s)
        return;
    std::lock_guard lock(g_attach_lock);
    if (g_current == s)
        g_current = nullptr;
    release_font(*s);
    if (s->owns_dc)
        platform::release_dc(s->dc);
    delete s;
}

ClassRecord make_graphics_class() {
    ClassRecord cls;
    cls.name = "Graphics";
    cls.superclass = object_class();
    cls.instance_size = sizeof(GraphicsObject);
    cls.destructor = destroy_graphics;
    return cls;
}

// The font of the state's name, size and style, made when it changed.
void update_font(DrawingState& s) {
    // A font that failed to build leaves font at 0 with font_current true, so this check fails and
    // the next call tries again.
    if (s.font_current && s.font)
        return;
    release_font(s);
    platform::FontSpec spec;
    spec.face = font_face_for(s.text_font);
    // Only the built font is clamped; text_size itself is kept. For example, a size of 0 builds a
    // 1-pixel font and a size of 5000 builds a 1000-pixel font.
    spec.pixel_height = std::clamp(s.text_size, 1, 1000);
    spec.weight = s.style & kStyleBold ? 700 : 400;
    spec.italic = s.style & kStyleItalic;
    spec.underline = s.style & kStyleUnderline;
    std::string error;
    s.font = platform::create_font(spec, error);
    s.font_current = true;
}

// The state's area, narrowed by its clip rectangle, in context coordinates.
platform::Rect clip_of(const DrawingState& s) {
    // The area starts in the state's own coordinates, with (0,0) at its top left. Example: a 100 x
    // 50 state with clip {80,40,200,90} and origin (10,20) intersects to {80,40,100,50} and is
    // translated to {90,60,110,70}. An empty intersection returns the default rect without
    // translating it.
    platform::Rect area{0, 0, s.width, s.height};
    if (s.has_clip)
        area = area.intersected(s.clip);
    if (area.is_empty())
        return {};
    return area.translated(s.origin.x, s.origin.y);
}

// Called only from select_state, with the lock held. The steps are applied to the shared context
// each time a different state takes it over.
void attach(DrawingState& s) {
    platform::set_background_mode(s.dc, platform::BackgroundMode::transparent);
    platform::Region clip(clip_of(s));
    platform::set_clip_region(s.dc, clip);
    update_font(s);
    platform::select_font(s.dc, s.font);
}

} // namespace

// Used when other code has changed a context's clip directly. The next select_state then sets the
// state's own clip again.
void forget_current_state() {
    std::lock_guard lock(g_attach_lock);
    g_current = nullptr;
}

// The new clip takes effect at the next select_state. g_current is cleared only when this state is
// the attached one; any other state is re-attached anyway when it is selected.
void set_graphics_clip(Object* g, const platform::Rect& clip) {
    DrawingState* s = state_of(g);
    if (!s)
        return;
    std::lock_guard lock(g_attach_lock);
    s->has_clip = true;
    s->clip = clip;
    if (g_current == s)
        g_current = nullptr;
}

void clear_graphics_clip(Object* g) {
    DrawingState* s = state_of(g);
    if (!s)
        return;
    std::lock_guard lock(g_attach_lock);
    s->has_clip = false;
    if (g_current == s)
        g_current = nullptr;
}

// The out-of-memory end: the context the current drawing state is attached
// to gets its default clip and font back, and the state is detached. Nothing
// here allocates. When another thread holds the lock the state is left alone.
void detach_current_state() {
    // The font is deselected but not freed here. Because font_current is false, the next attach
    // releases it through update_font and builds a new one.
    if (!g_attach_lock.try_lock())
        return;
    if (DrawingState* s = g_current) {
        platform::clear_clip(s->dc);
        platform::select_font(s->dc, 0);
        s->font_current = false;
        g_current = nullptr;
    }
    g_attach_lock.unlock();
}

ClassRecord* graphics_class() {
    // Built on the first call, then shared by every caller.
    static ClassRecord cls = make_graphics_class();
    return &cls;
}

bool is_graphics(const Object* object) {
    return object && object_isa(object, graphics_class());
}

// Negative sizes are stored as 0. owns_dc decides whether destroy_graphics releases the context.
Object* new_graphics(platform::DcId dc, platform::Point origin, int32_t width, int32_t height,
                     bool owns_dc) {
    Object* object = new_object(graphics_class());
    auto* s = new DrawingState;
    s->dc = dc;
    s->owns_dc = owns_dc;
    s->origin = origin;
    s->width = std::max(width, 0);
    s->height = std::max(height, 0);
    reinterpret_cast<GraphicsObject*>(object)->state = s;
    return object;
}

uint32_t graphics_dc(Object* graphics) {
    DrawingState* s = state_of(graphics);
    // 0 for anything that is not a Graphics.
    return s ? s->dc : 0;
}

DrawingState* state_of(Object* object) {
    if (!is_graphics(object))
        return nullptr;
    return reinterpret_cast<GraphicsObject*>(object)->state;
}

// Returns null for a non-Graphics or a state with no context. The state is attached again when
// another state was attached last or when a setter has marked its font stale. The lock is released
// before return, so the caller draws without holding it.
DrawingState* select_state(Object* object) {
    DrawingState* s = state_of(object);
    if (!s || !s->dc)
        return nullptr;
    std::lock_guard lock(g_attach_lock);
    if (g_current != s || !s->font_current) {
        g_current = s;
        attach(*s);
    }
    return s;
}

platform::Color fore_colour(const DrawingState& s) {
    // Each 16-bit component keeps its 8-bit value in the high byte. For example, 0x80 * 257 =
    // 0x8080, and 0x8080 >> 8 gives 0x80 back.
    return platform::rgb(uint8_t(s.fore[0] >> 8), uint8_t(s.fore[1] >> 8), uint8_t(s.fore[2] >> 8));
}

bool target_rect(const DrawingState& s, int64_t x, int64_t y, int64_t width, int64_t height,
                 platform::Rect& out) {
    // Offsets and sums are computed in 64 bits, then checked against max_coordinate before they
    // are narrowed to int32. Example: origin.x 10, x 5 and width 20 give left 15 and right 35.
    if (width <= 0 || height <= 0)
        return false;
    int64_t left = x + s.origin.x, top = y + s.origin.y;
    int64_t right = left + width, bottom = top + height;
    constexpr int64_t kLimit = platform::max_coordinate;
    if (left < -kLimit || top < -kLimit || right > kLimit || bottom > kLimit)
        return false;
    out = {int32_t(left), int32_t(top), int32_t(right), int32_t(bottom)};
    return true;
}

} // namespace rt::graphics

using namespace rt;
using namespace rt::graphics;

namespace {

// The font is marked stale only when the style actually changes, so setting a style to its current
// value keeps the built font.
void set_style(Object* g, uint32_t bit, bool on) {
    if (DrawingState* s = state_of(g)) {
        uint32_t style = on ? s->style | bit : s->style & ~bit;
        if (style != s->style) {
            s->style = style;
            s->font_current = false;
        }
    }
}

bool style(Object* g, uint32_t bit) {
    DrawingState* s = state_of(g);
    return s && (s->style & bit);
}

} // namespace

// A colour 0x00RRGGBB from components clamped to 0-255.
extern "C" int32_t RuntimeRGB(int32_t red, int32_t green, int32_t blue) {
    auto clamp = [](int32_t v) { return std::clamp(v, 0, 255); };
    // Example: (300, -5, 128) clamps to 255, 0 and 128, giving 0xFF0080.
    return clamp(red) << 16 | clamp(green) << 8 | clamp(blue);
}

extern "C" int32_t graphicsForeColorGetter(Object* g, int32_t) {
    DrawingState* s = state_of(g);
    return s ? int32_t(fore_colour(*s)) : 0;
}

// Kept as three 16-bit components (each 8-bit component x 257).
extern "C" void graphicsForeColorSetter(Object* g, int32_t, int32_t colour) {
    if (DrawingState* s = state_of(g)) {
        // The colour is read as unsigned so the shifts take plain bytes. Example: 0x123456 stores
        // 0x1212, 0x3434 and 0x5656.
        uint32_t c = uint32_t(colour);
        s->fore[0] = uint16_t(((c >> 16) & 0xFF) * 257);
        s->fore[1] = uint16_t(((c >> 8) & 0xFF) * 257);
        s->fore[2] = uint16_t((c & 0xFF) * 257);
    }
}

extern "C" String* graphicsTextFontGetter(Object* g, int32_t) {
    DrawingState* s = state_of(g);
    return s ? make_string(s->text_font) : nullptr;
}

extern "C" void graphicsTextFontSetter(Object* g, int32_t, String* name) {
    if (DrawingState* s = state_of(g)) {
        // Any assignment marks the font stale, even one that repeats the same name.
        s->text_font = to_std_string(name);
        s->font_current = false;
    }
}

extern "C" int32_t graphicsTextSizeGetter(Object* g, int32_t) {
    DrawingState* s = state_of(g);
    return s ? s->text_size : 0;
}

extern "C" void graphicsTextSizeSetter(Object* g, int32_t, int32_t size) {
    // The size is not clamped here, only when the font is built. An equal size keeps the current
    // font.
    if (DrawingState* s = state_of(g); s && size != s->text_size) {
        s->text_size = size;
        s->font_current = false;
    }
}

extern "C" bool graphicsBoldGetter(Object* g, int32_t) {
    return style(g, kStyleBold);
}
extern "C" void graphicsBoldSetter(Object* g, int32_t, bool v) {
    set_style(g, kStyleBold, v);
}
extern "C" bool graphicsItalicGetter(Object* g, int32_t) {
    return style(g, kStyleItalic);
}
extern "C" void graphicsItalicSetter(Object* g, int32_t, bool v) {
    set_style(g, kStyleItalic, v);
}
extern "C" bool graphicsUnderlineGetter(Object* g, int32_t) {
    return style(g, kStyleUnderline);
}
extern "C" void graphicsUnderlineSetter(Object* g, int32_t, bool v) {
    set_style(g, kStyleUnderline, v);
}

extern "C" int32_t graphicsPenWidthGetter(Object* g, int32_t) {
    DrawingState* s = state_of(g);
    return s ? s->pen_width : 0;
}

extern "C" void graphicsPenWidthSetter(Object* g, int32_t, int32_t width) {
    // Clamped to 0-1000. The pen does not affect the font, so the font stays current.
    if (DrawingState* s = state_of(g))
        s->pen_width = std::clamp(width, 0, 1000);
}

extern "C" int32_t graphicsPenHeightGetter(Object* g, int32_t) {
    DrawingState* s = state_of(g);
    return s ? s->pen_height : 0;
}

extern "C" void graphicsPenHeightSetter(Object* g, int32_t, int32_t height) {
    if (DrawingState* s = state_of(g))
        s->pen_height = std::clamp(height, 0, 1000);
}

// A Graphics never prints: one copy of page 1.
extern "C" int32_t graphicsCopiesGetter(Object* g, int32_t) {
    // 0 when the object is not a Graphics.
    return state_of(g) ? 1 : 0;
}

extern "C" int32_t graphicsFirstPageGetter(Object* g, int32_t) {
    return state_of(g) ? 1 : 0;
}

extern "C" int32_t graphicsLastPageGetter(Object* g, int32_t) {
    return state_of(g) ? 1 : 0;
}

extern "C" int32_t graphicsWidthGetter(Object* g, int32_t) {
    DrawingState* s = state_of(g);
    return s ? s->width : 0;
}

extern "C" int32_t graphicsHeightGetter(Object* g, int32_t) {
    DrawingState* s = state_of(g);
    return s ? s->height : 0;
}
