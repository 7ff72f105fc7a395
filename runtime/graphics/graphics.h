// Pictures (stored in the image or made off-screen) and the Graphics object
// that draws into them. Windows and canvases draw backdrops with
// draw_backdrop() and make their Graphics with new_graphics(); the assembly
// point lends both to the window module.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace rt {
struct Object;
struct String;
} // namespace rt

namespace rt::graphics {

// Registers the Picture class and the picture item factory.
void install_graphics_module();

// ---- Picture items -------------------------------------------------------------

// A picture item of the image as its bytes describe it. Pixels are 16-bit
// 5-5-5 rows, top row first, each padded to 4 bytes; depth 0 is an empty
// picture.
struct PictureItem {
    int32_t transparent = 0;
    int32_t depth = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t byte_count = 0;
    const uint8_t* pixels = nullptr; // inside the item, not owned
};

constexpr uint32_t kPictureItemHeaderBytes = 24;

// Bytes of one stored row: ((width + 1) / 2) x 4 at depth 16.
uint32_t stored_row_bytes(int32_t width);

// Reads a picture item from `available` bytes at `item`. false + reason when
// the kind is not 1, a field is out of range, the depth is neither 0 nor 16,
// the byte count disagrees with the size or the pixels run past the bytes.
bool read_picture_item(const uint8_t* item, uint32_t available, PictureItem& out,
                       std::string& error);

// ---- Pictures ------------------------------------------------------------------

bool is_picture(const Object* object);

// A new Picture (one reference) for a stored item, not yet prepared.
Object* new_stored_picture(const PictureItem& item);

// Width and height in pixels; 0 x 0 for nil and for a picture without a bitmap.
int32_t picture_width(Object* picture);
int32_t picture_height(Object* picture);

// Makes a stored picture drawable now (a window showing it as its backdrop
// does this when it is created); drawing does it on first use anyway.
void prepare_picture(Object* picture);

// The picture's own draw operation: its `src` rectangle into `dst` of the
// device context, scaled when the sizes differ (nearest pixel), with its
// white pixels leaving the target unchanged when its Transparent is set.
// Nothing for nil, a picture without a bitmap or an empty rectangle.
void draw_picture(Object* picture, platform::DcId dc, const platform::Rect& dst,
                  const platform::Rect& src);

// The bitmap of an off-screen picture (0 for stored pictures and nil), for
// the Graphics that draws into it.
platform::BitmapId offscreen_bitmap(Object* picture);

// Draws a picture at its natural size at (x, y) of the context, clipped to
// the area (0, 0) - (clip_width, clip_height): a window's or canvas's backdrop.
void draw_backdrop(Object* picture, platform::DcId dc, int32_t x, int32_t y, int32_t clip_width,
                   int32_t clip_height);

// ---- Graphics ------------------------------------------------------------------

// A new Graphics object (one reference) drawing on `dc`: its coordinates
// start at `origin` of the context and drawing stays inside its `width` x
// `height` area. With `owns_dc` the object releases the context when it
// goes (a picture's, window's or pane's own context); a paint context stays
// the painter's. Windows and canvases make theirs through this.
Object* new_graphics(platform::DcId dc, platform::Point origin, int32_t width, int32_t height,
                     bool owns_dc);
bool is_graphics(const Object* object);

// The context a Graphics draws on; 0 for nil, other objects and a Graphics
// whose target is gone.
uint32_t graphics_dc(Object* graphics);

// Limits what `g` draws to `clip`, a rectangle in its target's coordinates
// (and always to its own area); an empty rectangle lets nothing through.
// clear_graphics_clip lifts the limit. Nothing for nil or other objects.
void set_graphics_clip(Object* g, const platform::Rect& clip);
void clear_graphics_clip(Object* g);

} // namespace rt::graphics

// Runtime entries of this module (bound by name; C calling convention).
extern "C" {
rt::Object* RuntimePictureReference(int32_t number);
rt::Object* newPicture(int32_t width, int32_t height, int32_t depth);
int32_t pictureWidthGetter(rt::Object* picture, int32_t parameter);
int32_t pictureHeightGetter(rt::Object* picture, int32_t parameter);
int32_t pictureTransparentGetter(rt::Object* picture, int32_t parameter);
void pictureTransparentSetter(rt::Object* picture, int32_t parameter, int32_t value);
rt::Object* pictureGraphicsGetter(rt::Object* picture, int32_t parameter);

int32_t RuntimeRGB(int32_t red, int32_t green, int32_t blue);
int32_t graphicsForeColorGetter(rt::Object* g, int32_t parameter);
void graphicsForeColorSetter(rt::Object* g, int32_t parameter, int32_t colour);
rt::String* graphicsTextFontGetter(rt::Object* g, int32_t parameter);
void graphicsTextFontSetter(rt::Object* g, int32_t parameter, rt::String* name);
int32_t graphicsTextSizeGetter(rt::Object* g, int32_t parameter);
void graphicsTextSizeSetter(rt::Object* g, int32_t parameter, int32_t size);
bool graphicsBoldGetter(rt::Object* g, int32_t parameter);
void graphicsBoldSetter(rt::Object* g, int32_t parameter, bool value);
bool graphicsItalicGetter(rt::Object* g, int32_t parameter);
void graphicsItalicSetter(rt::Object* g, int32_t parameter, bool value);
bool graphicsUnderlineGetter(rt::Object* g, int32_t parameter);
void graphicsUnderlineSetter(rt::Object* g, int32_t parameter, bool value);
int32_t graphicsPenWidthGetter(rt::Object* g, int32_t parameter);
void graphicsPenWidthSetter(rt::Object* g, int32_t parameter, int32_t width);
int32_t graphicsPenHeightGetter(rt::Object* g, int32_t parameter);
void graphicsPenHeightSetter(rt::Object* g, int32_t parameter, int32_t height);
int32_t graphicsCopiesGetter(rt::Object* g, int32_t parameter);
int32_t graphicsFirstPageGetter(rt::Object* g, int32_t parameter);
int32_t graphicsLastPageGetter(rt::Object* g, int32_t parameter);
int32_t graphicsPixelGetter(rt::Object* g, int32_t x, int32_t y);
void graphicsPixelSetter(rt::Object* g, int32_t x, int32_t y, int32_t colour);
int32_t graphicsWidthGetter(rt::Object* g, int32_t parameter);
int32_t graphicsHeightGetter(rt::Object* g, int32_t parameter);

void RuntimeGraphicsFillRect(rt::Object* g, int32_t x, int32_t y, int32_t width, int32_t height);
void RuntimeGraphicsClearRect(rt::Object* g, int32_t x, int32_t y, int32_t width, int32_t height);
void RuntimeGraphicsDrawRect(rt::Object* g, int32_t x, int32_t y, int32_t width, int32_t height);
void RuntimeGraphicsDrawOval(rt::Object* g, int32_t x, int32_t y, int32_t width, int32_t height);
void RuntimeGraphicsFillOval(rt::Object* g, int32_t x, int32_t y, int32_t width, int32_t height);
void RuntimeGraphicsDrawRoundRect(rt::Object* g, int32_t x, int32_t y, int32_t width,
                                  int32_t height, int32_t corner_width, int32_t corner_height);
void RuntimeGraphicsFillRoundRect(rt::Object* g, int32_t x, int32_t y, int32_t width,
                                  int32_t height, int32_t corner_width, int32_t corner_height);
void RuntimeGraphicsDrawStopIcon(rt::Object* g, int32_t x, int32_t y);
void RuntimeGraphicsDrawNoteIcon(rt::Object* g, int32_t x, int32_t y);
void RuntimeGraphicsDrawCautionIcon(rt::Object* g, int32_t x, int32_t y);
void RuntimeGraphicsDrawLine(rt::Object* g, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void RuntimeGraphicsDrawString(rt::Object* g, rt::String* text, int32_t x, int32_t y,
                               int32_t wrap_width);
int32_t RuntimeGraphicsStringWidth(rt::Object* g, rt::String* text);
int32_t RuntimeGraphicsTextHeight(rt::Object* g);
int32_t RuntimeGraphicsTextAscent(rt::Object* g);
void RuntimeGraphicsDrawPicture(rt::Object* g, rt::Object* picture, int32_t x, int32_t y,
                                int32_t width, int32_t height, int32_t source_x, int32_t source_y,
                                int32_t source_width, int32_t source_height);
}
