// The Graphics object and its drawing state, shared by the files of Graphics.
#pragma once

#include "runtime/graphics/graphics.h"
#include "runtime/objects/objects.h"

#include <string>

namespace rt::graphics {

constexpr uint32_t kStyleBold = 1;
constexpr uint32_t kStyleItalic = 2;
constexpr uint32_t kStyleUnderline = 4;

// What a Graphics draws with, and where.
struct DrawingState {
    platform::DcId dc = 0;
    bool owns_dc = false;
    platform::Point origin; // added to every coordinate
    int32_t width = 0;      // the target's size
    int32_t height = 0;
    std::string text_font = "System";
    int32_t text_size = 12; // character height in pixels
    uint32_t style = 0;     // kStyle* bits
    int32_t pen_width = 1;
    int32_t pen_height = 1;
    uint16_t fore[3] = {0, 0, 0}; // red, green, blue as 8-bit x 257
    platform::FontId font = 0;    // from the platform's shared font list
    bool font_current = false;
    bool has_clip = false;
    platform::Rect clip; // target coordinates, within the target's area
};

struct GraphicsObject {
    Object header;
    DrawingState* state;
};

ClassRecord* graphics_class();

// The drawing state of `object`, made the context's current one (clip,
// font, transparent background); nullptr for nil, other objects and a
// Graphics whose target is gone.
DrawingState* select_state(Object* object);
// The state without selecting it (property accessors).
DrawingState* state_of(Object* object);

platform::Color fore_colour(const DrawingState& s);

// Makes the next operation attach its state again: for code that changed
// the clip or font of a context behind the current state's back.
void forget_current_state();

// Puts the context of the current drawing state back into its default
// state (no clip, the default font) and detaches the state: the graphics
// module's step at the out-of-memory end.
void detach_current_state();

// The target rectangle for (x, y, width, height) in context coordinates;
// false when it is empty, of negative size or far outside any target.
bool target_rect(const DrawingState& s, int64_t x, int64_t y, int64_t width, int64_t height,
                 platform::Rect& out);

} // namespace rt::graphics
