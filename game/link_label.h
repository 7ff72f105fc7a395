// URLcanvas, the link label: a caption drawn underlined in the link colour
// that turns to the pressed colour while the mouse is held on it and opens
// its address when the button comes up inside it.
#pragma once

#include "game/image_text.h"
#include "game/runtime_entries.h"

namespace game {

// Field layout of a URLcanvas instance, after the object header and the
// runtime's state pointer. The manifest's instance size of URLcanvas (and
// of its subclasses) must equal sizeof(LinkLabel) (kLinkLabelSize).
struct LinkLabel {
    Object header;
    void* runtime_state;

    StringField linkCaption;
    int32_t linkColor;
    int32_t linkPressedColor;
    StringField linkFont;
    int32_t linkFontSize;
    StringField linkURL;
    bool linkPressed;
};

constexpr int32_t kLinkLabelSize = 48;
static_assert(sizeof(LinkLabel) == kLinkLabelSize, "keep the manifest's size in step");

// What an instance's Open sets: the caption, the address, and the link
// colours, font and underlining every label shares.
void set_up_link_label(Object* label, String* caption, String* url);

} // namespace game

extern "C" void URLcanvas_Destructor(game::Object* self, void* cls);
