// Windows, controls, events and timers: window descriptions become live
// windows on the platform layer; the platform's messages become events on
// the application's window and control objects. Other modules include only
// this header.
#pragma once

#include "platform/platform.h"
#include "runtime/ui/control_class_entries.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace rt {
struct Object;
struct String;
struct ClassRecord;
} // namespace rt

// Runtime entries of this module (bound by name; C calling convention).
extern "C" {
rt::Object* RuntimeCreateWindow(const void* description, rt::Object** slot);
void RuntimeShowWindow(rt::Object* window);
void RuntimeHideWindow(rt::Object* window);
void RuntimeCloseWindow(rt::Object* window);
void RuntimeShowModal(rt::Object* window);
void windowTitleSetter(rt::Object* window, int32_t parameter, rt::String* title);
rt::String* windowTitleGetter(rt::Object* window, int32_t parameter);
int32_t windowPosGetter(rt::Object* window, int32_t selector);
void windowPosSetter(rt::Object* window, int32_t selector, int32_t value);
void windowHasBackColorSetter(rt::Object* window, int32_t parameter, bool value);
bool windowHasBackColorGetter(rt::Object* window, int32_t parameter);
void windowBackColorSetter(rt::Object* window, int32_t parameter, int32_t color);
int32_t windowBackColorGetter(rt::Object* window, int32_t parameter);
void windowBackdropSetter(rt::Object* window, int32_t parameter, rt::Object* picture);
rt::Object* windowBackdropGetter(rt::Object* window, int32_t parameter);
void windowFullScreenSetter(rt::Object* window, int32_t parameter, bool value);
bool windowFullScreenGetter(rt::Object* window, int32_t parameter);
void windowVisibleSetter(rt::Object* window, int32_t parameter, bool value);
bool windowVisibleGetter(rt::Object* window, int32_t parameter);
void windowBalloonHelpSetter(rt::Object* window, int32_t parameter, rt::String* text);
void windowMenuBarVisibleSetter(rt::Object* window, int32_t parameter, bool value);
int32_t windowControlCountGetter(rt::Object* window, int32_t parameter);
rt::Object* windowGraphicsGetter(rt::Object* window, int32_t parameter);
void formRefresh(rt::Object* window);
void formMouseCursorSetter(rt::Object* window, int32_t parameter, rt::Object* cursor);
rt::Object* RuntimeControlFetch(rt::Object* window, rt::String* name);
rt::Object* RuntimeControlReference(rt::Object* window, rt::String* name);
void RuntimeControlRefresh(rt::Object* control);
void RuntimeSetFocus(rt::Object* control);
void ControlVisibleSetter(rt::Object* control, int32_t parameter, bool value);
void controlEnabledSetter(rt::Object* control, int32_t parameter, bool value);
int32_t ctlPosGetter(rt::Object* control, int32_t selector);
void ctlPosSetter(rt::Object* control, int32_t selector, int32_t value);
void canvasBackdropSetter(rt::Object* canvas, int32_t parameter, rt::Object* picture);
rt::Object* canvasGraphicsGetter(rt::Object* canvas, int32_t parameter);
rt::Object* getArrowCursor();
bool getMouseDown(rt::Object* system);
int32_t getMouseX(rt::Object* system);
int32_t getMouseY(rt::Object* system);
rt::Object* getKeyboardObject();
rt::Object* getSystemObject();
bool keyboardAsyncKeyDown(rt::Object* keyboard, int32_t code);
bool asyncModifierKeyGetter(rt::Object* keyboard, int32_t selector);
rt::Object* getScreen(int32_t index);
int32_t screenWidthGetter(rt::Object* screen, int32_t parameter);
int32_t screenHeightGetter(rt::Object* screen, int32_t parameter);
int32_t screenDepthGetter(rt::Object* screen, int32_t parameter);
int32_t timerModeGetter(rt::Object* timer, int32_t parameter);
void timerModeSetter(rt::Object* timer, int32_t parameter, int32_t mode);
int32_t timerPeriodGetter(rt::Object* timer, int32_t parameter);
void timerPeriodSetter(rt::Object* timer, int32_t parameter, int32_t period);
rt::Object* RuntimeMenuReference(rt::String* name);
void RuntimeEnableMenu(rt::Object* item);
void enableMenuItems();
void menuItemTextSetter(rt::Object* item, int32_t parameter, rt::String* text);
rt::String* menuItemTextGetter(rt::Object* item, int32_t parameter);
void menuItemCheckedSetter(rt::Object* item, int32_t parameter, bool value);
bool menuItemCheckedGetter(rt::Object* item, int32_t parameter);
void menuItemEnabledSetter(rt::Object* item, int32_t parameter, bool value);
bool menuItemEnabledGetter(rt::Object* item, int32_t parameter);
void menuItemVisibleSetter(rt::Object* item, int32_t parameter, bool value);
bool menuItemVisibleGetter(rt::Object* item, int32_t parameter);
rt::String* menuItemNameGetter(rt::Object* item, int32_t parameter);
int32_t menuItemIndexGetter(rt::Object* item, int32_t parameter);
rt::String* menuItemCommandKeyGetter(rt::Object* item, int32_t parameter);
}

namespace rt::ui {

// Registers the window module with the runtime: its built-in classes, the
// main loop's window, mouse and keyboard hooks. Called once by the assembly
// point before RuntimeInit.
void install_ui_module();

// ---- Seams for the modules above ------------------------------------------

// Drawing services of the graphics and picture modules. Without them Paint
// handlers get nil and backdrops are not drawn.
struct GraphicsServices {
    // A new Graphics object on `dc` whose coordinates start at `origin` of
    // the context and whose area is `width` x `height`. With `owns_dc` the
    // object releases the context when it goes (a window's or pane's own
    // context); a paint context stays the painter's.
    Object* (*new_graphics)(platform::DcId dc, platform::Point origin, int32_t width,
                            int32_t height, bool owns_dc) = nullptr;
    // Draws a picture at (x, y) of `dc`, clipped to `clip_width` x `clip_height`.
    void (*draw_picture)(Object* picture, platform::DcId dc, int32_t x, int32_t y,
                         int32_t clip_width, int32_t clip_height) = nullptr;
};
void set_graphics_services(const GraphicsServices& services);

// The menu bar of the menus module. The first document window receives the
// bar when no window holds it yet; activation shows or hides it by the
// window's MenuBarVisible and runs the menu update cycle.
struct MenuServices {
    // Attaches the bar to the native window; false when there is no bar.
    bool (*attach_menu_bar)(platform::WindowId native) = nullptr;
    void (*show_menu_bar)(platform::WindowId native, bool shown) = nullptr;
    // The EnableMenuItems cycle, run after activation and deactivation.
    void (*update_menus)() = nullptr;
    // A menu command (the item's command identifier) reached `window`.
    void (*command)(Object* window, uint32_t id) = nullptr;
};
void set_menu_services(const MenuServices& services);
const MenuServices& menu_services();

// The focused control's part in the menus, by its class: `enable_items`
// enables the items it serves (an edit field its editing items) in the
// EnableMenuItems cycle; `command` takes a chosen item by its Name before
// any menu handler, true when it handled it. Either may be empty.
struct ControlMenuOps {
    void (*enable_items)(Object* control) = nullptr;
    bool (*command)(Object* control, std::string_view item_name) = nullptr;
};
void register_control_menu_ops(const ClassRecord* cls, const ControlMenuOps& ops);
// Enables every menu item named `name` (letter case ignored).
void enable_menu_item_named(std::string_view name);

// What a control class of the controls module adds to the generic control:
// its native pane, its part in clicks and keys. Empty members take the
// generic behaviour (a runtime-drawn pane that offers clicks to MouseDown).
struct ControlOps {
    // Creates the pane in `parent` at `bounds` (window coordinates); 0 for a
    // control without a pane.
    platform::WindowId (*create_pane)(Object* control, platform::WindowId parent,
                                      const platform::Rect& bounds) = nullptr;
    // Return / Escape: push the control when it is the window's default
    // (cancel = false) or cancel button. true when it was pushed.
    bool (*push_if_default)(Object* control, bool cancel) = nullptr;
    // A notification of the control's pane to its window (command, scroll
    // or colour request); returns the window procedure's result.
    int32_t (*notify)(Object* control, const platform::Message& m) = nullptr;
    // The pane accepts the keyboard focus.
    bool accepts_focus = false;
    // A runtime-drawn pane that offers clicks to the control's MouseDown as
    // a canvas does (a control with ops otherwise handles its own clicks).
    bool offers_clicks = false;
    // The focused pane uses the arrow keys itself (lists, scroll bars,
    // pop-up menus, text); elsewhere they move the focus like Tab.
    bool keeps_arrow_keys = false;
};
void register_control_ops(const ClassRecord* cls, const ControlOps& ops);

// The back colour of the window a control belongs to; false when that
// window has none (its controls then keep the button face). Colour requests
// of the standard controls answer with it.
bool window_back_color(const Object* control, uint32_t& color);

// A built-in class of this module by name (for the controls module).
ClassRecord* ui_class(std::string_view name);

// Accelerators of menus and buttons: a shortcut text ("Ctrl+N") matched
// without regard to case; `run` returns true when it consumed the key.
void add_accelerator(std::string_view shortcut, bool (*run)(void* context), void* context);
void remove_accelerators(void* context);

// A pop-up menu took the button release inside a MouseDown handler: the
// capture ends at once after that handler, with MouseUp at the cursor.
void note_popup_consumed_release();

// The top-level windows the runtime has open, front first (borrowed).
Object* front_window();
int32_t open_window_count();

// ---- Controls of plug-in classes ----------------------------------------------

// The routines a plug-in registered for a control class, reached through the
// plug-in module (the assembly point fills this in). Each returns false when
// the control's class has no routine for the step; the control then behaves
// as any runtime-drawn control. Coordinates are the window's.
struct PluginControlHooks {
    // Draws the control while its pane paints.
    bool (*draw)(Object* control) = nullptr;
    // A press at (x, y); `track` is the routine's answer: true keeps the
    // mouse for the control until the release.
    bool (*mouse_down)(Object* control, int32_t x, int32_t y, bool& track) = nullptr;
    bool (*mouse_drag)(Object* control, int32_t x, int32_t y) = nullptr;
    bool (*mouse_up)(Object* control, int32_t x, int32_t y) = nullptr;
    // A description's name/value pair for a property the class's plug-in
    // declared (the runtime's own declarations come first).
    bool (*apply_property)(Object* control, std::string_view name,
                           std::string_view value) = nullptr;
};
void set_plugin_control_hooks(const PluginControlHooks& hooks);

// What a plug-in's control asks of its window, in window coordinates.
// A Graphics (one reference) whose coordinates are the window's and whose
// drawing stays on the control's pane: on the paint context while the pane
// paints, else on the pane. nil without a pane or the graphics module.
Object* control_graphics(Object* control);
// Marks the control, or the part `r` of it, for repainting.
void invalidate_control(Object* control, const platform::Rect* r);
bool control_bounds(const Object* control, platform::Rect& out);
platform::WindowId control_pane(const Object* control);
platform::WindowId control_window_native(const Object* control);
bool control_visible(const Object* control);
void set_control_visible(Object* control, bool visible);
// The control is visible, its pane shown and its window the active one.
bool control_shown_in_active_window(const Object* control);

} // namespace rt::ui
