#include "game/link_label.h"

#include "game/object_ref.h"

namespace game {
namespace {

// The caption's baseline and left margin inside the label.
constexpr int32_t kCaptionX = 2;
constexpr int32_t kCaptionBaseline = 15;

LinkLabel& fields(Object* label) {
    return *reinterpret_cast<LinkLabel*>(label);
}

// Clears the label and draws its caption underlined in `color`. The
// underlining is set on every Graphics drawn into, since each Paint and
// each getter call hands out a new one.
void draw(Object* label, Object* g, int32_t color) {
    if (!g)
        return;
    const LinkLabel& l = fields(label);
    RuntimeGraphicsClearRect(g, 0, 0, ctlPosGetter(label, 2), ctlPosGetter(label, 3));
    graphicsTextFontSetter(g, 0, l.linkFont.get());
    graphicsTextSizeSetter(g, 0, l.linkFontSize);
    graphicsForeColorSetter(g, 0, color);
    graphicsUnderlineSetter(g, 0, true);
    RuntimeGraphicsDrawString(g, l.linkCaption.get(), kCaptionX, kCaptionBaseline, 0);
}

void draw_now(Object* label, int32_t color) {
    Ref g = Ref::adopt(canvasGraphicsGetter(label, 0));
    draw(label, g.get(), color);
}

bool inside(Object* label, int32_t x, int32_t y) {
    return x > 0 && x < ctlPosGetter(label, 2) && y > 0 && y < ctlPosGetter(label, 3);
}

} // namespace

void set_up_link_label(Object* label, String* caption, String* url) {
    LinkLabel& l = fields(label);
    l.linkCaption.set(caption);
    l.linkColor = RuntimeRGB(0, 0, 255);
    l.linkPressedColor = RuntimeRGB(255, 0, 0);
    l.linkFont.set("Geneva"_text);
    l.linkFontSize = 10;
    l.linkURL.set(url);
    l.linkPressed = false;
    Ref g = Ref::adopt(canvasGraphicsGetter(label, 0));
    if (g)
        graphicsUnderlineSetter(g.get(), 0, true);
}

} // namespace game

using game::Object;

extern "C" {

void URLcanvas_Destructor(Object* self, void*) {
    game::LinkLabel& l = game::fields(self);
    l.linkCaption.clear();
    l.linkFont.clear();
    l.linkURL.clear();
}

void URLcanvas_URLinitialize(Object*) {
}

void URLcanvas_Paint(Object* self, Object* g) {
    game::draw(self, g, game::fields(self).linkColor);
}

// Taking the press keeps the drag and the release coming to the label.
bool URLcanvas_MouseDown(Object* self, int32_t, int32_t) {
    game::draw_now(self, game::fields(self).linkPressedColor);
    return true;
}

void URLcanvas_MouseDrag(Object* self, int32_t x, int32_t y) {
    game::LinkLabel& l = game::fields(self);
    const bool in = game::inside(self, x, y);
    if (!in && l.linkPressed) {
        game::draw_now(self, l.linkColor);
        l.linkPressed = false;
    } else if (in && !l.linkPressed) {
        game::draw_now(self, l.linkPressedColor);
        l.linkPressed = true;
    }
}

void URLcanvas_MouseUp(Object* self, int32_t x, int32_t y) {
    game::LinkLabel& l = game::fields(self);
    if (game::inside(self, x, y))
        GlobalShowURL(l.linkURL.get());
    game::draw_now(self, l.linkColor);
}
}
