// Image code for the control tests: control classes whose handlers write
// what they saw into a log the test reads and, when the test asks, set
// their own control again from inside the handler.
#include "quillmoor_entries.h"

using quillmoor::Object;

extern "C" {
extern const char image_window_Wbuttons[];
extern const char image_window_Wlists[];
extern const char image_window_Wscroll[];
extern const char image_window_Wtext[];
extern const char image_window_Wall[];
}

enum : int {
    kAction = 1,
    kChange,
    kValueChanged,
    kGotFocus,
    kLostFocus,
    kAcceleratorKey,
    kDoubleClick,
    kMouseDown,
};

struct LogEntry {
    int event;
    Object* object;
    int value; // what the control's getter said inside the handler
};

struct ControlsFixture {
    const void* records[5];
    Object* slots[5];
    int reenter; // handlers set their control again (to this row or value)
    bool reentering;
    int count;
    LogEntry log[256];
};

ControlsFixture g_controls = {
    {image_window_Wbuttons, image_window_Wlists, image_window_Wscroll, image_window_Wtext,
     image_window_Wall},
    {},
    -1,
    false,
    0,
    {},
};

namespace {
void note(int event, Object* object, int value = 0) {
    if (g_controls.count < 256)
        g_controls.log[g_controls.count++] = {event, object, value};
}
} // namespace

extern "C" {
void PB_Action(Object* b) {
    note(kAction, b);
}
void CB_Action(Object* c) {
    bool value = checkBoxValueGetter(c, 0);
    note(kAction, c, value);
    if (g_controls.reentering)
        checkBoxValueSetter(c, 0, !value);
}
void LB_Change(Object* l) {
    note(kChange, l, listSelectionGetter(l, 0));
    if (g_controls.reenter >= 0)
        listSelectionSetter(l, 0, g_controls.reenter);
}
void LB_DoubleClick(Object* l) {
    note(kDoubleClick, l, listSelectionGetter(l, 0));
}
void PM_Change(Object* p) {
    note(kChange, p, RuntimePopupSelectionGetter(p, 0));
    if (g_controls.reenter >= 0)
        RuntimePopupSelectionSetter(p, 0, g_controls.reenter);
}
void SB_ValueChanged(Object* s) {
    note(kValueChanged, s, scrollerPropGetter(s, 1));
    if (g_controls.reenter >= 0)
        scrollerPropSetter(s, 1, g_controls.reenter);
}
void CTL_GotFocus(Object* c) {
    note(kGotFocus, c);
}
void CTL_LostFocus(Object* c) {
    note(kLostFocus, c);
}
void ST_AcceleratorKey(Object* s) {
    note(kAcceleratorKey, s);
}
bool ST_MouseDown(Object* s, int, int) {
    note(kMouseDown, s);
    return false;
}

ControlsFixture* controls_main() {
    RuntimeInit(image_project_record);
    return &g_controls;
}
}
