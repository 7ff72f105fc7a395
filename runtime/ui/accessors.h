// Property accessors of the built-in window, control and timer classes, as
// the declaration tables and the entry table use them.
#pragma once

#include <cstdint>

namespace rt {
// A forward declaration is enough because the accessors only take pointers.
struct Object;
}

namespace rt::ui {

// Selectors of the generic window and control accessors.
enum WindowField : int32_t {
    // Window selectors count up by one from 100, so kWinPlacement is 101 and kWinHWND is 124.
    kWinVisible = 100,
    kWinPlacement,
    kWinTitle,
    kWinFullScreen,
    kWinMenuBarVisible,
    kWinCloseBox,
    kWinGrowIcon,
    kWinZoomIcon,
    kWinFrame,
    kWinBackdrop,
    kWinHasBackColor,
    kWinBackColor,
    kWinBalloonHelp,
    kWinMinWidth,
    kWinMinHeight,
    kWinMaxWidth,
    kWinMaxHeight,
    kWinMacProcId,
    kWinMouseCursor,
    kWinControlCount,
    kWinFloaterProcess,
    kWinMouseX,
    kWinMouseY,
    kWinMacWindowPtr,
    kWinHWND,
};

enum ControlField : int32_t {
    // Control selectors count up from 200, so kCtlInstrument is 221, and this range does not
    // overlap the window selectors.
    kCtlName = 200,
    kCtlIndex,
    kCtlHelpTag,
    kCtlBalloonHelp,
    kCtlDisabledBalloonHelp,
    kCtlTabPanelIndex,
    kCtlMouseCursor,
    kCtlMouseX,
    kCtlMouseY,
    kCtlWindow,
    kCtlMacControlHandle,
    kCtlHandle,
    kCtlVisible,
    kCtlEnabled,
    kCtlAutoDeactivate,
    kCtlLockLeft,
    kCtlLockTop,
    kCtlLockRight,
    kCtlLockBottom,
    kCtlBackdrop,
    kCtlGraphics,
    kCtlInstrument,
};

// The field argument takes one of the WindowField selectors, and values cross the accessor as a
// uint32_t.
uint32_t window_field_getter(Object* window, int32_t field);
void window_field_setter(Object* window, int32_t field, uint32_t value);
// The field argument takes one of the ControlField selectors.
uint32_t control_field_getter(Object* control, int32_t field);
void control_field_setter(Object* control, int32_t field, uint32_t value);

// Position accessors, selector 0 Left, 1 Top, 2 Width, 3 Height.
uint32_t window_pos_getter(Object* window, int32_t selector);
void window_pos_setter(Object* window, int32_t selector, uint32_t value);
uint32_t control_pos_getter(Object* control, int32_t selector);
void control_pos_setter(Object* control, int32_t selector, uint32_t value);

// The unnamed int32_t keeps the same shape as the other accessors: object, selector, then value.
uint32_t timer_mode_getter(Object* timer, int32_t);
void timer_mode_setter(Object* timer, int32_t, uint32_t value);
uint32_t timer_period_getter(Object* timer, int32_t);
void timer_period_setter(Object* timer, int32_t, uint32_t value);

} // namespace rt::ui
