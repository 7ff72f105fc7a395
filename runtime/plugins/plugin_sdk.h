// The contract between the runtime and a plug-in library: the one entry a
// library exports, the resolver it is handed, and the description records it
// passes to the registration entries. Plug-ins include this header and
// nothing else of Quillmoor's; every runtime service they use is looked up
// by name through the resolver. All calls use the C calling convention of
// i386 (arguments right to left, the caller removes them).
#pragma once

#ifdef __cplusplus
#include <cstdint>
extern "C" {
#else
#include <stdint.h>
#endif

// Returns the routine of the runtime entry `name` (letter case ignored), or
// 0 when the runtime has no such entry.
typedef void* (*VELTResolver)(const char* name);

// The library's one exported routine. It registers what the library offers
// and returns; nothing is passed back.
typedef void (*VELTPluginMainRoutine)(VELTResolver resolver);
#define VELT_PLUGIN_MAIN_NAME "VELTPluginMain"

// Getter and setter value of a property whose value the runtime keeps in a
// field of the instance data (at the property's offset).
#define VELT_FIELD_ACCESSOR ((void*)-1)

// Property flag: redraw the control when the value changes.
#define VELT_PROPERTY_REDRAW 1u

// A property. Accessors are called as getter(object, parameter) and
// setter(object, parameter, value); `offset` is the parameter and, for
// field accessors, the field's place inside the class's own instance data.
typedef struct VELTProperty {
    const char* group; // design-time heading ("Appearance", "Behavior", ...)
    const char* name;
    const char* type; // "Integer", "Boolean", "String", "Color", "Double" or a class
    uint32_t flags;   // VELT_PROPERTY_REDRAW
    void* getter;     // VELT_FIELD_ACCESSOR: the runtime's own
    void* setter;     // VELT_FIELD_ACCESSOR: the runtime's own; 0: read-only
    uint32_t offset;
    const char* const* labels; // design-time enumeration labels, 0-terminated, or 0
} VELTProperty;

// A method of version 3 and later: the routine, the routine of the
// assignment form ("List(row) = value"; 0 when there is none) and the
// declaration, e.g. "InsertRow(row As Integer, text As String)". Methods
// of a class take the object as their first argument.
typedef struct VELTMethod {
    void* function;
    void* assign_function;
    const char* declaration;
} VELTMethod;

// A global method of a version-1 plug-in: its routine is entry
// `export_index` of the table given to RegisterPluginExports.
typedef struct VELTMethodV1 {
    int32_t export_index;
    const char* declaration;
} VELTMethodV1;

// A class constant: "Name As Type" and its value as text.
typedef struct VELTConstant {
    const char* declaration;
    const char* value;
} VELTConstant;

// An event a control raises, e.g. "MouseDown(X As Integer, Y As Integer) As Boolean".
typedef struct VELTEvent {
    const char* declaration;
} VELTEvent;

// A class (version 3 and later). Constructor and destructor are called as
// routine(object, class handle) when an instance is made and destroyed.
typedef struct VELTClass {
    const char* name;
    const char* superclass; // 0 or "" for none
    uint32_t data_size;     // bytes of this class's own instance data
    void* constructor;
    void* destructor;
    const char* interfaces; // comma-separated interface names, or 0
    const VELTProperty* properties;
    uint32_t property_count;
    const VELTMethod* methods;
    uint32_t method_count;
    const VELTConstant* constants;
    uint32_t constant_count;
} VELTClass;

// Slots of a control's behaviour table, by role. Controls work in their
// window's coordinates: the bounds, the mouse positions, the Graphics that
// VELTGetControlGraphics gives and the rectangles of redraw requests.
enum {
    VELT_BEHAVIOUR_CREATE = 0,  // (control) when the instance is made
    VELT_BEHAVIOUR_DESTROY = 1, // (control) before the instance goes
    VELT_BEHAVIOUR_DRAW = 2,    // (control) while its pane paints
    // (control, x, y) -> Boolean: true keeps the mouse for the control, which
    // then gets MOUSE_DRAG on every pass of the loop and MOUSE_UP at the
    // release; false passes the click on to the window.
    VELT_BEHAVIOUR_MOUSE_DOWN = 3,
    VELT_BEHAVIOUR_MOUSE_DRAG = 4, // (control, x, y)
    VELT_BEHAVIOUR_MOUSE_UP = 5,   // (control, x, y)
    VELT_BEHAVIOUR_SHARED = 10,    // filled by every appearance control
    VELT_BEHAVIOUR_IDLE = 11,      // (control) a few times a second while it lives
    VELT_BEHAVIOUR_DRAW_OFFSCREEN = 12,
    VELT_BEHAVIOUR_ACCELERATOR = 14,
    VELT_BEHAVIOUR_COLOURS_CHANGED = 15,
    VELT_BEHAVIOUR_SLOTS = 16
};

// A rectangle in window coordinates, edges in this order; right and bottom
// lie just outside.
typedef struct VELTRect {
    int32_t top;
    int32_t left;
    int32_t bottom;
    int32_t right;
} VELTRect;

// Colours VELTSystemColor answers (0x00RRGGBB), numbered as the desktop's
// system colours.
enum {
    VELT_COLOR_WINDOW = 5,
    VELT_COLOR_HIGHLIGHT = 13,
    VELT_COLOR_HIGHLIGHT_TEXT = 14,
    VELT_COLOR_BUTTON_FACE = 15,
    VELT_COLOR_BUTTON_SHADOW = 16,
    VELT_COLOR_GRAY_TEXT = 17,
    VELT_COLOR_BUTTON_TEXT = 18,
    VELT_COLOR_BUTTON_HIGHLIGHT = 20,
    VELT_COLOR_DARK_SHADOW = 21,
    VELT_COLOR_LIGHT = 22
};

// A control class, version 3 and later (the appearance controls are 5).
// Its instances are controls; their own data follows the control's.
typedef struct VELTControl {
    uint32_t version;
    const char* name;
    uint32_t data_size;
    uint32_t flags;
    uint32_t toolbar_icon;
    uint32_t toolbar_icon_down;
    int32_t default_width;
    int32_t default_height;
    const VELTProperty* properties;
    uint32_t property_count;
    const VELTMethod* methods;
    uint32_t method_count;
    const VELTEvent* events;
    uint32_t event_count;
    void* behaviour[VELT_BEHAVIOUR_SLOTS];
    const char* interfaces; // comma-separated, or 0
    const void* bindings;   // binding descriptions (design time)
    uint32_t binding_count;
} VELTControl;

// The first control layout (version 1): the same roles, a shorter
// behaviour table and no interfaces or bindings. The runtime converts it.
#define VELT_BEHAVIOUR_SLOTS_V1 8
typedef struct VELTControlV1 {
    uint32_t version;
    const char* name;
    uint32_t data_size;
    uint32_t flags;
    int32_t default_width;
    int32_t default_height;
    const VELTProperty* properties;
    uint32_t property_count;
    const VELTMethod* methods;
    uint32_t method_count;
    const VELTEvent* events;
    uint32_t event_count;
    void* behaviour[VELT_BEHAVIOUR_SLOTS_V1];
} VELTControlV1;

#ifdef __cplusplus
}
#endif
