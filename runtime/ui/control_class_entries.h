// Runtime entries of the control classes (bound by name; C calling
// convention). Property accessors take the control, the parameter word and,
// for setters, the value; a control of another class, or nil, is ignored
// (getters give 0, -1 for list rows, or the empty string).
#pragma once

#include <cstdint>

namespace rt {
struct Object;
struct String;
} // namespace rt

extern "C" {
void pushButtonPush(rt::Object* button);
void pushButtonTitleSetter(rt::Object* button, int32_t parameter, rt::String* caption);
bool checkBoxValueGetter(rt::Object* check_box, int32_t parameter);
void checkBoxValueSetter(rt::Object* check_box, int32_t parameter, bool value);
void staticCaptionSetter(rt::Object* static_text, int32_t parameter, rt::String* text);
int32_t listSelectionGetter(rt::Object* list, int32_t parameter);
void listSelectionSetter(rt::Object* list, int32_t parameter, int32_t row);
void listSetSelected(rt::Object* list, int32_t row, bool selected);
int32_t RuntimePopupSelectionGetter(rt::Object* popup, int32_t parameter);
void RuntimePopupSelectionSetter(rt::Object* popup, int32_t parameter, int32_t row);
int32_t scrollerPropGetter(rt::Object* scroller, int32_t selector);
void scrollerPropSetter(rt::Object* scroller, int32_t selector, int32_t value);
rt::String* editTextGetter(rt::Object* field, int32_t parameter);
void editTextSetter(rt::Object* field, int32_t parameter, rt::String* text);
}
