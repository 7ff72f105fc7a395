/*
 * Builds the records for the built-in UI classes: windows, controls, rectangle controls, canvases,
 * the standard controls, timers and a few input objects. It attaches their event and property
 * tables and the constructors and destructors that manage each object's state. A window or control
 * keeps a pointer to a heap-allocated WindowState or ControlState in the pointer-sized slot right
 * after its Object header. Constructors fill that slot, destructors release what the state holds
 * and clear it, and window_state and control_state read it back only after checking the class and
 * the instance size. All records live in one UiClasses instance built on first use;
 * register_ui_classes hands each record to the runtime once, and the class accessors return
 * pointers into that same storage.
 */
#include "runtime/ui/ui_classes.h"

#include "runtime/objects/objects.h"
#include "runtime/ui/accessors.h"
#include "runtime/ui/properties.h"
#include "runtime/ui/window_state.h"

#include <deque>

namespace rt::ui {
namespace {

using enum PropertyType;

// ---- Events ----------------------------------------------------------------

const EventDeclaration kControlEvents[] = {
    {"CreatePane", "", "", 0, 0},
    {"Open", "", "", 0, 0},
    {"Close", "", "", 0, 0},
    {"DropObject", "obj As DragItem", "", 0, 0},
};
// Attached to the RectControl record, which sits under Control; Control's own table above has no
// mouse events.
const EventDeclaration kRectControlEvents[] = {
    {"MouseMove", "X As Integer, Y As Integer", "", 503, 0},
    {"MouseEnter", "", "", 504, 0},
    {"MouseExit", "", "", 505, 0},
};
// Window derives directly from the object class, not from Control, so it declares Open, Close and
// DropObject again alongside its window and mouse events.
const EventDeclaration kWindowEvents[] = {
    {"Open", "", "", 0, 0},
    {"Close", "", "", 0, 0},
    {"CancelClose", "", "Boolean", 0, 0},
    {"KeyDown", "Key As String", "Boolean", 401, 0},
    {"MouseMove", "X As Integer, Y As Integer", "", 503, 0},
    {"MouseEnter", "", "", 504, 0},
    {"MouseExit", "", "", 505, 0},
    {"Paint", "g As Graphics", "", 0, 0},
    {"MouseDown", "X As Integer, Y As Integer", "Boolean", 501, 0},
    {"MouseDrag", "X As Integer, Y As Integer", "", 506, 0},
    {"MouseUp", "X As Integer, Y As Integer", "", 502, 0},
    {"EnableMenuItems", "", "", 0, 0},
    {"Resized", "", "", 0, 0},
    {"Moved", "", "", 0, 0},
    {"DropObject", "obj As DragItem", "", 0, 0},
    {"Activate", "", "", 0, 0},
    {"Deactivate", "", "", 0, 0},
};
// Canvas adds painting and button-press events on top of RectControl's mouse tracking.
const EventDeclaration kCanvasEvents[] = {
    {"Paint", "g As Graphics", "", 0, 0},
    {"MouseDown", "X As Integer, Y As Integer", "Boolean", 501, 0},
    {"MouseDrag", "X As Integer, Y As Integer", "", 506, 0},
    {"MouseUp", "X As Integer, Y As Integer", "", 502, 0},
};
// Shared by the PushButton, CheckBox and RadioButton records.
const EventDeclaration kButtonEvents[] = {
    {"Action", "", "", 1001, 0},
    {"MouseDown", "X As Integer, Y As Integer", "Boolean", 501, 0},
    {"MouseUp", "X As Integer, Y As Integer", "Boolean", 502, 0},
    {"GotFocus", "", "", 1004, 0},
    {"LostFocus", "", "", 1005, 0},
};
// Used only by the StaticText record.
const EventDeclaration kStaticTextEvents[] = {
    {"AcceleratorKey", "", "", 1001, 0},
    {"MouseDown", "X As Integer, Y As Integer", "Boolean", 501, 0},
    {"MouseDrag", "X As Integer, Y As Integer", "", 506, 0},
    {"MouseUp", "X As Integer, Y As Integer", "Boolean", 502, 0},
};
// Used only by the PopupMenu record.
const EventDeclaration kPopupMenuEvents[] = {
    {"Change", "", "", 1001, 0},
    {"MouseDown", "X As Integer, Y As Integer", "Boolean", 501, 0},
    {"MouseUp", "X As Integer, Y As Integer", "Boolean", 502, 0},
    {"GotFocus", "", "", 1004, 0},
    {"LostFocus", "", "", 1005, 0},
};
// Used only by the Listbox record.
const EventDeclaration kListboxEvents[] = {
    {"Change", "", "", 701, 0},
    {"DoubleClick", "", "", 1001, 0},
    {"KeyDown", "Key As String", "Boolean", 401, 0},
    {"EnableMenuItems", "", "", 0, 0},
    {"ExpandRow", "Row As Integer", "", 0, 0},
    {"CollapseRow", "Row As Integer", "", 0, 0},
    {"DragRow", "drag As DragItem, row As Integer", "Boolean", 0, 0},
    {"SortColumn", "column As Integer", "Boolean", 0, 0},
    {"CellAction", "Row As Integer, Column As Integer", "", 0, 0},
    {"GotFocus", "", "", 0, 0},
    {"LostFocus", "", "", 0, 0},
};
// Shared by the ScrollBar and Slider records.
const EventDeclaration kScrollerEvents[] = {
    {"ValueChanged", "", "", -1, 0},
    {"GotFocus", "", "", 1004, 0},
    {"LostFocus", "", "", 1005, 0},
};
// Used only by the EditField record.
const EventDeclaration kEditFieldEvents[] = {
    {"KeyDown", "Key As String", "Boolean", 401, 0},
    {"GotFocus", "", "", 1004, 0},
    {"LostFocus", "", "", 1005, 0},
    {"MouseDown", "X As Integer, Y As Integer", "Boolean", 501, 0},
    {"MouseUp", "X As Integer, Y As Integer", "Boolean", 502, 0},
    {"SelChange", "", "", 0, 0},
    {"TextChange", "", "", 0, 0},
    {"EnableMenuItems", "", "", 0, 0},
};
// Timer's single event; its period and mode come from kTimerProperties.
const EventDeclaration kTimerEvents[] = {
    {"Action", "", "", 0, 0},
};

// ---- Properties --------------------------------------------------------------

#define WIN(name, type, field)                                                                     \
    { 0, name, type, window_field_getter, window_field_setter, field }
// Read-only entries carry the kReadOnly flag and no setter, so writes never reach
// window_field_setter.
#define WIN_RO(name, type, field)                                                                  \
    { kReadOnly, name, type, window_field_getter, nullptr, field }
// Position entries pass a selector instead of a field id; window_pos_getter reads
// w->content.part(selector), with 0 to 3 standing for Left, Top, Width and Height.
#define WIN_POS(name, selector)                                                                    \
    { 0, name, integer, window_pos_getter, window_pos_setter, selector }
// Each field constant matches a case in the switches of window_field_getter and
// window_field_setter; ControlCount, MouseX, MouseY, MacWindowPtr and WinHWND have no setter case.
const PropertyDeclaration kWindowProperties[] = {
    WIN("Visible", boolean, kWinVisible),
    WIN_POS("Left", 0),
    WIN_POS("Top", 1),
    WIN_POS("Width", 2),
    WIN_POS("Height", 3),
    WIN("Placement", integer, kWinPlacement),
    WIN("Title", string, kWinTitle),
    WIN("FullScreen", boolean, kWinFullScreen),
    WIN("MenuBarVisible", boolean, kWinMenuBarVisible),
    WIN("CloseBox", boolean, kWinCloseBox),
    WIN("GrowIcon", boolean, kWinGrowIcon),
    WIN("ZoomIcon", boolean, kWinZoomIcon),
    WIN("Frame", integer, kWinFrame),
    WIN("Backdrop", object, kWinBackdrop),
    WIN("HasBackColor", boolean, kWinHasBackColor),
    WIN("BackColor", color, kWinBackColor),
    WIN("BalloonHelp", string, kWinBalloonHelp),
    WIN("MinWidth", integer, kWinMinWidth),
    WIN("MinHeight", integer, kWinMinHeight),
    WIN("MaxWidth", integer, kWinMaxWidth),
    WIN("MaxHeight", integer, kWinMaxHeight),
    WIN("MacProcId", integer, kWinMacProcId),
    WIN("MouseCursor", object, kWinMouseCursor),
    WIN_RO("ControlCount", integer, kWinControlCount),
    WIN("FloaterProcess", string, kWinFloaterProcess),
    WIN_RO("MouseX", integer, kWinMouseX),
    WIN_RO("MouseY", integer, kWinMouseY),
    WIN_RO("MacWindowPtr", integer, kWinMacWindowPtr),
    WIN_RO("WinHWND", integer, kWinHWND),
};

// Control entries go through control_field_getter and control_field_setter, the control
// counterparts of the window accessors.
#define CTL(name, type, field)                                                                     \
    { 0, name, type, control_field_getter, control_field_setter, field }
#define CTL_RO(name, type, field)                                                                  \
    { kReadOnly, name, type, control_field_getter, nullptr, field }
// Same selector scheme as WIN_POS: 0 to 3 for Left, Top, Width and Height of the control's bounds.
#define CTL_POS(name, selector)                                                                    \
    { 0, name, integer, control_pos_getter, control_pos_setter, selector }
const PropertyDeclaration kControlProperties[] = {
    CTL("Name", string, kCtlName),
    CTL("Index", integer, kCtlIndex),
    CTL("HelpTag", string, kCtlHelpTag),
    CTL("BalloonHelp", string, kCtlBalloonHelp),
    CTL("DisabledBalloonHelp", string, kCtlDisabledBalloonHelp),
    CTL("TabPanelIndex", integer, kCtlTabPanelIndex),
    CTL("MouseCursor", object, kCtlMouseCursor),
    CTL_RO("MouseX", integer, kCtlMouseX),
    CTL_RO("MouseY", integer, kCtlMouseY),
    CTL_RO("Window", object, kCtlWindow),
    CTL_RO("MacControlHandle", integer, kCtlMacControlHandle),
    CTL_RO("Handle", integer, kCtlHandle),
};
// Visibility, bounds, enabling and the four edge locks apply only to rectangle controls, which is
// why they sit on RectControl rather than Control.
const PropertyDeclaration kRectControlProperties[] = {
    CTL("Visible", boolean, kCtlVisible),
    CTL_POS("Left", 0),
    CTL_POS("Top", 1),
    CTL_POS("Width", 2),
    CTL_POS("Height", 3),
    CTL("Enabled", boolean, kCtlEnabled),
    CTL("AutoDeactivate", boolean, kCtlAutoDeactivate),
    CTL("LockLeft", boolean, kCtlLockLeft),
    CTL("LockTop", boolean, kCtlLockTop),
    CTL("LockRight", boolean, kCtlLockRight),
    CTL("LockBottom", boolean, kCtlLockBottom),
};
// Canvas adds its drawing surface, which is read-only, and a writable backdrop picture.
const PropertyDeclaration kCanvasProperties[] = {
    CTL_RO("Graphics", object, kCtlGraphics),
    CTL("Backdrop", object, kCtlBackdrop),
};
const PropertyDeclaration kNotePlayerProperties[] = {
    CTL("Instrument", integer, kCtlInstrument),
};
// Timer properties use dedicated accessors rather than the control field switch.
const PropertyDeclaration kTimerProperties[] = {
    {0, "Mode", integer, timer_mode_getter, timer_mode_setter, 0},
    {0, "Period", integer, timer_period_getter, timer_period_setter, 0},
};

// ---- Constructors ------------------------------------------------------------

template <typename State> State** state_slot(Object* object) {
    // Reinterprets the bytes just past the Object header as a State pointer; this is valid only
    // when has_room holds, which every caller checks first.
    return reinterpret_cast<State**>(reinterpret_cast<char*>(object) + sizeof(Object));
}

// The state goes behind the header only when the object's class left room
// for it; an application class declared too small gets no state, and every
// entry then treats the object as foreign.
bool has_room(const Object* object) {
    // An object with no class also counts as having no room.
    return object->cls && object->cls->instance_size >= kUiInstanceSize;
}

// The ClassRecord argument is unused; every constructed window gets its own WindowState with a
// back-pointer to its object.
void construct_window(Object* object, ClassRecord*) {
    if (!has_room(object))
        return;
    auto* state = new WindowState;
    state->self = object;
    *state_slot<WindowState>(object) = state;
}

// Binds a reference to the slot so that clearing it at the end clears the object's slot, not a
// copy.
void destroy_window(Object* object, ClassRecord*) {
    if (!has_room(object))
        return;
    WindowState*& state = *state_slot<WindowState>(object);
    // A slot that is already null, for example after an earlier destroy, makes the call do
    // nothing.
    if (!state)
        return;
    // Unlike a control's pane, the window's native handle is only passed to forget_native here,
    // not destroyed.
    if (state->native)
        forget_native(state->native);
    // The backdrop and cursor were locked when stored (see replace_object), so these references
    // are dropped before the state goes.
    RuntimeUnlockObject(state->backdrop);
    RuntimeUnlockObject(state->mouse_cursor);
    delete state;
    // Once the slot is null, window_state returns null, which loops such as RuntimeShowModal's
    // check on every pass.
    state = nullptr;
}

void construct_control(Object* object, ClassRecord*) {
    if (!has_room(object))
        return;
    auto* state = new ControlState;
    state->self = object;
    *state_slot<ControlState>(object) = state;
}

// Sets is_rect only when a ControlState already exists, so it depends on the Control constructor
// having filled the slot first; otherwise it does nothing.
void construct_rect_control(Object* object, ClassRecord*) {
    if (ControlState* state = control_state(object))
        state->is_rect = true;
}

void destroy_control(Object* object, ClassRecord*) {
    if (!has_room(object))
        return;
    ControlState*& state = *state_slot<ControlState>(object);
    if (!state)
        return;
    // Per-class data set up by a control's class is released through that class's own callback,
    // before the pane it may refer to.
    if (state->free_class_data)
        state->free_class_data(state->class_data);
    // A control's pane is both unregistered and destroyed, while a window's native handle is only
    // unregistered.
    if (state->pane) {
        forget_native(state->pane);
        platform::destroy_window(state->pane);
    }
    RuntimeUnlockObject(state->backdrop);
    RuntimeUnlockObject(state->mouse_cursor);
    delete state;
    state = nullptr;
}

// A MouseCursor keeps a 32-bit cursor id right after the header; the id is read only when the
// class is at least 20 bytes, the size the MouseCursor record declares, and zero means no cursor.
void destroy_cursor_object(Object* object, ClassRecord*) {
    auto* id = reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(object) + sizeof(Object));
    if (object->cls->instance_size >= 20 && *id)
        platform::destroy_cursor(*id);
}

// ---- The class records ---------------------------------------------------------

struct UiClasses {
    // A deque keeps every record at a fixed address as add appends, which the accessors and
    // register_builtin_class rely on.
    std::deque<ClassRecord> records;
    ClassRecord *window, *control, *rect_control, *canvas, *timer;
    ClassRecord *keyboard, *system, *screen, *mouse_cursor;

    // A null superclass puts the class directly under object_class(); the default size leaves room
    // for the state slot.
    ClassRecord* add(const char* name, ClassRecord* super, uint32_t size = kUiInstanceSize) {
        ClassRecord& cls = records.emplace_back();
        cls.name = name;
        cls.superclass = super ? super : object_class();
        cls.instance_size = size;
        return &cls;
    }

    // Stores pointers to entries of the static tables, which outlive every record.
    template <size_t N> static void events(ClassRecord* cls, const EventDeclaration (&list)[N]) {
        for (const EventDeclaration& e : list)
            cls->declared_events.push_back(&e);
    }

    // Each record is added after its superclass, for example Control, then RectControl, then
    // Canvas, so iterating records visits superclasses first.
    UiClasses() {
        window = add("Window", nullptr);
        window->constructor = construct_window;
        window->destructor = destroy_window;
        events(window, kWindowEvents);
        declare_properties(window, kWindowProperties);
        add("Dialog", window);
        add("Applet", window);

        control = add("Control", nullptr);
        control->constructor = construct_control;
        control->destructor = destroy_control;
        events(control, kControlEvents);
        declare_properties(control, kControlProperties);

        rect_control = add("RectControl", control);
        rect_control->constructor = construct_rect_control;
        events(rect_control, kRectControlEvents);
        declare_properties(rect_control, kRectControlProperties);

        canvas = add("Canvas", rect_control);
        events(canvas, kCanvasEvents);
        declare_properties(canvas, kCanvasProperties);

        // The standard controls: their events here; their properties, panes
        // and drawing come from the controls module (declare_properties and
        // register_control_ops on the record ui_class() finds).
        events(add("PushButton", rect_control), kButtonEvents);
        events(add("CheckBox", rect_control), kButtonEvents);
        events(add("RadioButton", rect_control), kButtonEvents);
        events(add("StaticText", rect_control), kStaticTextEvents);
        add("GroupBox", rect_control);
        events(add("Listbox", rect_control), kListboxEvents);
        events(add("PopupMenu", rect_control), kPopupMenuEvents);
        events(add("EditField", rect_control), kEditFieldEvents);
        events(add("ScrollBar", rect_control), kScrollerEvents);
        events(add("Slider", rect_control), kScrollerEvents);
        for (const char* name : {"Rectangle", "Line", "Oval", "RoundRectangle", "ProgressBar",
                                 "TabPanel", "MoviePlayer"})
            add(name, rect_control);
        add("ContextualMenu", control);
        ClassRecord* note_player = add("NotePlayer", control);
        declare_properties(note_player, kNotePlayerProperties);

        timer = add("Timer", control);
        events(timer, kTimerEvents);
        declare_properties(timer, kTimerProperties);

        // These classes take explicit sizes instead of kUiInstanceSize; MouseCursor's 20 bytes are
        // what destroy_cursor_object requires before reading the id.
        keyboard = add("Keyboard", nullptr, 16);
        system = add("System", nullptr, 16);
        screen = add("Screen", nullptr, 20);
        mouse_cursor = add("MouseCursor", nullptr, 20);
        mouse_cursor->destructor = destroy_cursor_object;
    }
};

UiClasses& classes() {
    // A function-local static, so the records are built on the first call from any accessor,
    // thread-safely under C++11 rules.
    static UiClasses instance;
    return instance;
}

} // namespace

void register_ui_classes() {
    // Repeat calls return at once, so no record is registered twice.
    static bool done = false;
    if (done)
        return;
    done = true;
    // Insertion order, so each superclass is registered before its subclasses.
    for (ClassRecord& cls : classes().records)
        register_builtin_class(&cls);
}

// Calling any accessor builds the records even before register_ui_classes runs; the returned
// pointer stays the same afterwards.
ClassRecord* window_class() {
    return classes().window;
}
ClassRecord* control_class() {
    return classes().control;
}
ClassRecord* rect_control_class() {
    return classes().rect_control;
}
ClassRecord* canvas_class() {
    return classes().canvas;
}
ClassRecord* timer_class() {
    return classes().timer;
}
ClassRecord* keyboard_class() {
    return classes().keyboard;
}
ClassRecord* system_class() {
    return classes().system;
}
ClassRecord* screen_class() {
    return classes().screen;
}
ClassRecord* mouse_cursor_class() {
    return classes().mouse_cursor;
}

// ---- State access ------------------------------------------------------------------

WindowState* window_state(const Object* object) {
    // The checks run in order: null, class membership, then room. Only when all pass is the slot
    // read, so foreign objects and undersized subclasses give null.
    if (!object || !object_isa(object, window_class()) || !has_room(object))
        return nullptr;
    // The result may still be null for a window whose destructor has already run.
    return *state_slot<WindowState>(const_cast<Object*>(object));
}

ControlState* control_state(const Object* object) {
    if (!object || !object_isa(object, control_class()) || !has_room(object))
        return nullptr;
    return *state_slot<ControlState>(const_cast<Object*>(object));
}

// Controls that are not rectangle controls, such as Timer or NotePlayer, give null because their
// constructor never set is_rect.
ControlState* rect_control_state(const Object* object) {
    ControlState* state = control_state(object);
    return state && state->is_rect ? state : nullptr;
}

} // namespace rt::ui
