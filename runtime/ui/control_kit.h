// What the built-in control classes share: their own data behind the
// control's state, the text style that becomes the pane's font, panes the
// runtime draws itself, events guarded against re-entry, and "&"
// accelerators.
#pragma once

#include "platform/platform.h"
#include "runtime/ui/events.h"
#include "runtime/ui/properties.h"
#include "runtime/ui/window_state.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace rt::ui {

// TextFont, TextSize, Bold, Italic, Underline of a text control.
struct TextStyle {
    std::string font = "System";
    int32_t size = 0; // 0: the controls' default size
    bool bold = false, italic = false, underline = false;

    // The platform font: the face through the classic face-name mapping.
    platform::FontSpec spec() const;
};

// A control class's own data. Made on first use by the maker its class
// registered, freed with the control (and its font with it).
struct ControlData {
    virtual ~ControlData();

    TextStyle text;
    Object* owner = nullptr; // the control (borrowed: it frees this data)

    // The font of `text`, made when first asked for after a change.
    platform::FontId font();
    void forget_font();

    // A pane the runtime draws: paints the client area (erased to the
    // window's background already).
    virtual void paint(Object*, ControlState&, platform::DcId, const platform::Rect&) {}
    // A pane message of a runtime-drawn pane; false leaves it to the
    // generic pane procedure.
    virtual bool handle(Object*, ControlState&, const platform::Message&, int32_t&) {
        return false;
    }
    // The text style changed while the pane exists.
    virtual void font_changed(Object*, ControlState&) {}

  private:
    platform::FontId m_font = 0;
    bool m_font_made = false;
};

using ControlDataMaker = ControlData* (*)();
void register_control_data(const ClassRecord* cls, ControlDataMaker make);

// The data of a control whose class (or an ancestor) registered a maker;
// nullptr for nil and every other object.
ControlData* control_data(Object* control);

// The data of `control` as `Data` when it is an instance of `cls`.
template <typename Data> Data* data_of(Object* control, const ClassRecord* cls) {
    if (!control || !cls || !object_isa(control, cls))
        return nullptr;
    return static_cast<Data*>(control_data(control));
}

// Property accessors of the text style (parameter: a TextField).
enum TextField : int32_t { kTextFont = 300, kTextSize, kTextBold, kTextItalic, kTextUnderline };
uint32_t text_field_getter(Object* control, int32_t field);
void text_field_setter(Object* control, int32_t field, uint32_t value);

#define QM_TEXT_PROPERTIES                                                                         \
    {0, "TextFont", PropertyType::string, text_field_getter, text_field_setter, kTextFont},        \
        {0, "TextSize", PropertyType::integer, text_field_getter, text_field_setter, kTextSize},   \
        {0, "Bold", PropertyType::boolean, text_field_getter, text_field_setter, kTextBold},       \
        {0, "Italic", PropertyType::boolean, text_field_getter, text_field_setter, kTextItalic}, { \
        0, "Underline", PropertyType::boolean, text_field_getter, text_field_setter,               \
            kTextUnderline                                                                         \
    }

// A pane drawn by the runtime: paint and the class's own messages go to
// the control's data, the rest to the generic pane procedure.
platform::WindowId create_drawn_pane(platform::WindowId parent, const platform::Rect& bounds,
                                     uint32_t extra_styles = 0);

// Raises `e` unless a handler of the same guard is running; the guard is
// held while the handler runs. false when it was not raised.
bool raise_guarded(Object* control, Event e, bool& busy);

// GotFocus / LostFocus from a native control's focus notification (its
// window remembers the focused pane); false for other messages.
bool notify_focus(Object* control, const platform::Message& m);

// A native control's colour request: the window's back colour when it has
// one, else the button face. false for other messages.
bool answer_color(Object* control, const platform::Message& m, int32_t& result);

// The window of a control is closing: its notifications are not raised.
bool window_closing(const ControlState& c);

// "Alt+X" for a caption with "&x" ("&&" is a plain "&"); empty without one.
std::string accelerator_of(std::string_view caption);

// Replaces the control's accelerator by the one of `caption`; `run` gets
// the control. An accelerator only acts in its control's active window.
void set_control_accelerator(Object* control, std::string_view caption, bool (*run)(Object*));

// Conversions of property words.
inline uint32_t word_of(const void* p) {
    return uint32_t(reinterpret_cast<uintptr_t>(p));
}
template <typename T> T* pointer_of(uint32_t word) {
    return reinterpret_cast<T*>(uintptr_t(word));
}
std::string text_of(uint32_t string_word);
uint32_t new_string_word(std::string_view text);

// The greyed colour of disabled text: each 16-bit component c becomes
// (c + 98304) / 4.
platform::Color greyed_text_color(uint32_t color);

// The rows of an InitialValue text: rows end at CR (also LF, CR LF).
std::vector<std::string> split_rows(std::string_view text);

} // namespace rt::ui
