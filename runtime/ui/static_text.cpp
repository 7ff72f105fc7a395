// Static texts: labels the runtime draws on each paint in the control's
// font and TextColor (greyed when disabled), aligned by TextAlign; with
// MultiLine the text wraps inside the bounds, without it each line of the
// text is drawn on its own. "&" before a character makes Alt + that
// character raise AcceleratorKey.
#include "runtime/objects/objects.h"
#include "runtime/ui/control_class_entries.h"
#include "runtime/ui/control_classes.h"
#include "runtime/ui/control_kit.h"
#include "runtime/ui/ui.h"
#include "runtime/ui/windows.h"

namespace rt::ui {
namespace {

// Property selectors, 440 to 443 in order, carried by kProperties to field_getter and
// field_setter.
enum Field : int32_t { kText = 440, kTextAlign, kTextColor, kMultiLine };

// Each channel c becomes ((c * 257 + 98304) / 4) >> 8, which maps 0 to 96 and 255 to 159, so every
// channel lands in 96..159 and colours are pulled toward a middle grey.
platform::Color greyed(uint32_t color) {
    auto part = [](uint32_t c8) {
        uint32_t c16 = c8 * 257;
        return ((c16 + 98304) / 4) >> 8;
    };
    return platform::rgb(uint8_t(part(color >> 16 & 0xFF)), uint8_t(part(color >> 8 & 0xFF)),
                         uint8_t(part(color & 0xFF)));
}

// Line ends of every kind become LF, which the text box breaks at.
std::string with_lf_line_ends(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // "a\r\nb\rc" becomes "a\nb\nc": a CR LF pair yields one LF, a lone CR one LF, and an LF
        // is copied as it is.
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

struct StaticTextData : ControlData {
    std::string text_value;
    // Any other value draws left, since neither alignment flag is added.
    int32_t align = 0; // 0 left, 1 centre, 2 right
    // Only the low 24 bits are kept; the setter masks them.
    uint32_t color = 0x000000;
    bool multi_line = false;

    void paint(Object*, ControlState& c, platform::DcId dc, const platform::Rect& r) override {
        platform::select_font(dc, font());
        platform::set_background_mode(dc, platform::BackgroundMode::transparent);
        platform::set_text_align(dc, platform::TextAlign::left | platform::TextAlign::top);
        // A disabled label draws in greyed() of its own colour rather than a fixed grey.
        platform::set_text_color(dc, c.enabled ? platform::Color(color) : greyed(color));
        uint32_t flags = platform::text_underline_mnemonic;
        if (multi_line)
            flags |= platform::text_wrap;
        if (align == 1)
            flags |= platform::text_center;
        else if (align == 2)
            flags |= platform::text_right;
        // Line ends are rewritten on each paint; text_value keeps the text exactly as it was set.
        platform::draw_text_box(dc, r, with_lf_line_ends(text_value), flags);
    }

    void font_changed(Object*, ControlState& c) override { repaint_control(c); }
};

ClassRecord* g_class = nullptr;

StaticTextData* data(Object* label) {
    return data_of<StaticTextData>(label, g_class);
}

// Accelerator callback: a hidden label returns false so the key is not consumed; otherwise the
// label is locked across its AcceleratorKey handler.
bool raise_accelerator_key(Object* label) {
    ControlState* c = control_state(label);
    if (!c || !c->visible)
        return false;
    RuntimeLockObject(label);
    raise_event(label, Event::AcceleratorKey);
    RuntimeUnlockObject(label);
    return true;
}

uint32_t field_getter(Object* label, int32_t field) {
    StaticTextData* d = data(label);
    if (!d)
        return 0;
    switch (field) {
    case kText:
        // Each read makes a new string word from the stored text.
        return new_string_word(d->text_value);
    case kTextAlign:
        return uint32_t(d->align);
    case kTextColor:
        return d->color;
    case kMultiLine:
        return d->multi_line;
    default:
        return 0;
    }
}

void field_setter(Object* label, int32_t field, uint32_t value) {
    StaticTextData* d = data(label);
    if (!d)
        return;
    switch (field) {
    case kText:
        // Setting the text registers the accelerator again from the new text, so a moved or
        // removed "&" takes effect.
        d->text_value = text_of(value);
        set_control_accelerator(label, d->text_value, raise_accelerator_key);
        break;
    case kTextAlign:
        d->align = int32_t(value);
        break;
    case kTextColor:
        d->color = value & 0xFFFFFF;
        break;
    case kMultiLine:
        // Only the low byte decides the flag.
        d->multi_line = value & 0xFF;
        break;
    default:
        // Unknown selectors return before the repaint.
        return;
    }
    // Each known field repaints, when the label has a control state.
    if (ControlState* c = control_state(label))
        repaint_control(*c);
}

const PropertyDeclaration kProperties[] = {
    {0, "Text", PropertyType::string, field_getter, field_setter, kText},
    {0, "Caption", PropertyType::string, field_getter, field_setter, kText},
    {0, "TextAlign", PropertyType::integer, field_getter, field_setter, kTextAlign},
    {0, "TextColor", PropertyType::color, field_getter, field_setter, kTextColor},
    {0, "MultiLine", PropertyType::boolean, field_getter, field_setter, kMultiLine},
    QM_TEXT_PROPERTIES,
};

platform::WindowId create_pane(Object* label, platform::WindowId parent,
                               const platform::Rect& bounds) {
    // A pane only for objects of this class, made without the focusable style.
    return data(label) ? create_drawn_pane(parent, bounds) : 0;
}

} // namespace

void install_static_text() {
    g_class = ui_class("StaticText");
    register_control_data(g_class, [] { return static_cast<ControlData*>(new StaticTextData); });
    declare_properties(g_class, kProperties);
    ControlOps ops;
    ops.create_pane = create_pane;
    // The pane is drawn by the runtime and offers clicks to MouseDown as a canvas does.
    ops.offers_clicks = true;
    register_control_ops(g_class, ops);
}

// Lets code outside this file grey a colour the same way.
platform::Color greyed_text_color(uint32_t color) {
    return greyed(color);
}

} // namespace rt::ui

using namespace rt;
using namespace rt::ui;

// The parameter is ignored; the text goes through field_setter like the Text property, so the
// accelerator update and repaint follow too.
extern "C" void staticCaptionSetter(Object* label, int32_t, String* text) {
    field_setter(label, kText, word_of(text));
}
