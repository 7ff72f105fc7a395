// The eight control descriptions: default sizes, properties with the
// offsets of their fields in each class's instance data, methods, events,
// interfaces and the behaviour routines.
#include "controls.h"

#include "bevel_button.h"
#include "control_data.h"
#include "control_events.h"
#include "simple_controls.h"

#include <cstddef>
#include <iterator>

namespace bevelkit {

// The order here must match kBevelMouseUp = 0, kBevelMouseDown = 1 and kBevelAction = 2, which
// select these entries when an event is raised.
const VELTEvent kBevelButtonEvents[3] = {
    {"MouseUp(X As Integer, Y As Integer) As Boolean"},
    {"MouseDown(X As Integer, Y As Integer) As Boolean"},
    {"Action"},
};
// Indexed by kMouseDown = 0, kMouseDrag = 1 and kMouseUp = 2, so MouseDown comes first here
// although it is second in kBevelButtonEvents.
const VELTEvent kMouseEvents[3] = {
    {"MouseDown(X As Integer, Y As Integer) As Boolean"},
    {"MouseDrag(X As Integer, Y As Integer)"},
    {"MouseUp(X As Integer, Y As Integer)"},
};
const VELTEvent kActionEvent[1] = {{"Action"}};
// kArrowUp = 0 selects "Up" and kArrowDown = 1 selects "Down".
const VELTEvent kArrowEvents[2] = {{"Up"}, {"Down"}};

namespace {

// control() writes this into every description's version field.
constexpr uint32_t kDescriptionVersion = 5;
constexpr uint32_t kRedraw = VELT_PROPERTY_REDRAW;
// FIELD places this same value in both accessor slots of every entry, next to the field's offset,
// so no property here has routines of its own.
void* const kField = VELT_FIELD_ACCESSOR;

// Each expansion is one VELTProperty: group, name and type, the redraw flag, the kField marker
// twice, the field's offset in the class's instance data, and nullptr in the last slot.
#define FIELD(group, name, type, offset)                                                           \
    { group, name, type, kRedraw, kField, kField, offset, nullptr }

// The description tables store methods and behaviour routines untyped. This cast accepts any
// function pointer, and the caller must use each routine with the signature it was defined with.
template <typename F> void* routine(F f) {
    return reinterpret_cast<void*>(f);
}

// Eighteen properties, each offset taken with offsetof from BevelButtonData so the table follows
// that struct's layout. Type names are passed as written.
const VELTProperty kBevelButtonProperties[] = {
    FIELD("Appearance", "Caption", "String", offsetof(BevelButtonData, caption)),
    FIELD("Appearance", "CaptionAlign", "Integer", offsetof(BevelButtonData, caption_align)),
    FIELD("Appearance", "CaptionPlacement", "Integer",
          offsetof(BevelButtonData, caption_placement)),
    FIELD("Appearance", "CaptionDelta", "Integer", offsetof(BevelButtonData, caption_delta)),
    FIELD("Appearance", "Icon", "Picture", offsetof(BevelButtonData, icon)),
    FIELD("Appearance", "IconAlign", "Integer", offsetof(BevelButtonData, icon_align)),
    FIELD("Appearance", "IconDX", "Integer", offsetof(BevelButtonData, icon_dx)),
    FIELD("Appearance", "IconDY", "Integer", offsetof(BevelButtonData, icon_dy)),
    FIELD("Appearance", "Bevel", "Integer", offsetof(BevelButtonData, bevel)),
    FIELD("Appearance", "HasMenu", "Integer", offsetof(BevelButtonData, has_menu)),
    FIELD("Initial State", "Value", "Boolean", offsetof(BevelButtonData, value)),
    FIELD("Initial State", "MenuValue", "Integer", offsetof(BevelButtonData, menu_value)),
    FIELD("Behavior", "ButtonType", "integer", offsetof(BevelButtonData, button_type)),
    FIELD("Font", "TextFont", "string", offsetof(BevelButtonData, text_font)),
    FIELD("Font", "TextSize", "integer", offsetof(BevelButtonData, text_size)),
    FIELD("Font", "Bold", "boolean", offsetof(BevelButtonData, bold)),
    FIELD("Font", "Italic", "boolean", offsetof(BevelButtonData, italic)),
    FIELD("Font", "Underline", "boolean", offsetof(BevelButtonData, underline)),
};

// Each entry holds a routine, a second slot and a declaration. Only List fills the second slot,
// with bevel_set_list next to bevel_list.
const VELTMethod kBevelButtonMethods[] = {
    {routine(bevel_delete_all_rows), nullptr, "DeleteAllRows"},
    {routine(bevel_add_row), nullptr, "AddRow(text As String)"},
    {routine(bevel_add_separator), nullptr, "AddSeparator"},
    {routine(bevel_remove_row), nullptr, "RemoveRow(row As Integer)"},
    {routine(bevel_insert_row), nullptr, "InsertRow(row As Integer, text As String)"},
    {routine(bevel_list), routine(bevel_set_list), "List(row As Integer) As String"},
    {routine(bevel_add_receiver), nullptr,
     "addActionNotificationReceiver(receiver As actionNotificationReceiver)"},
    {routine(bevel_remove_receiver), nullptr,
     "removeActionNotificationReceiver(receiver As actionNotificationReceiver)"},
};

const VELTProperty kDisclosureProperties[] = {
    FIELD("Initial State", "Value", "Boolean", offsetof(DisclosureTriangleData, value)),
    FIELD("Appearance", "Facing", "Integer", offsetof(DisclosureTriangleData, facing)),
};
const VELTProperty kImageWellProperties[] = {
    FIELD("Appearance", "Image", "Picture", offsetof(ImageWellData, image))};
const VELTProperty kPopupArrowProperties[] = {
    FIELD("Appearance", "Facing", "Integer", offsetof(PopupArrowData, facing))};
const VELTProperty kPlacardProperties[] = {
    FIELD("Initial State", "Value", "Boolean", offsetof(PlacardData, value))};

#undef FIELD

// A description with the fields every class fills the same way.
constexpr VELTControl control(const char* name, uint32_t data_size, int32_t width, int32_t height) {
    // Value-initialising with {} leaves every other field zero or null. A class that never sets
    // properties, methods, events, behaviour slots or interfaces therefore has none of them.
    VELTControl d{};
    d.version = kDescriptionVersion;
    d.name = name;
    d.data_size = data_size;
    d.default_width = width;
    d.default_height = height;
    return d;
}

// Gives a C array's length as the uint32_t the count fields take; count(kArrowEvents) is 2.
template <size_t N> constexpr uint32_t count(const auto(&)[N]) {
    return uint32_t(N);
}

// BevelButton is the only class that sets methods, a destroy routine and an interface. The other
// classes are assembled from control() and the helpers below.
VELTControl bevel_button() {
    VELTControl d = control("BevelButton", sizeof(BevelButtonData), 60, 22);
    d.properties = kBevelButtonProperties;
    d.property_count = count(kBevelButtonProperties);
    d.methods = kBevelButtonMethods;
    d.method_count = count(kBevelButtonMethods);
    d.events = kBevelButtonEvents;
    d.event_count = count(kBevelButtonEvents);
    d.behaviour[VELT_BEHAVIOUR_DESTROY] = routine(bevel_destroy);
    d.behaviour[VELT_BEHAVIOUR_DRAW] = routine(bevel_draw);
    d.behaviour[VELT_BEHAVIOUR_MOUSE_DOWN] = routine(bevel_mouse_down);
    d.behaviour[VELT_BEHAVIOUR_MOUSE_DRAG] = routine(bevel_mouse_drag);
    d.behaviour[VELT_BEHAVIOUR_MOUSE_UP] = routine(bevel_mouse_up);
    d.interfaces = "ActionSource";
    return d;
}

// Like drawn_by and tracked_by, this takes the description by value and returns the changed copy,
// so the helpers nest. Passing nullptr and 0, as LittleArrows does, leaves the class without
// properties.
VELTControl with(VELTControl d, const VELTProperty* properties, uint32_t property_count,
                 const VELTEvent* events, uint32_t event_count) {
    d.properties = properties;
    d.property_count = property_count;
    d.events = events;
    d.event_count = event_count;
    return d;
}

VELTControl drawn_by(VELTControl d, void* draw) {
    d.behaviour[VELT_BEHAVIOUR_DRAW] = draw;
    return d;
}

// Fills all three mouse slots at once, from one set of routines.
VELTControl tracked_by(VELTControl d, void* down, void* drag, void* up) {
    d.behaviour[VELT_BEHAVIOUR_MOUSE_DOWN] = down;
    d.behaviour[VELT_BEHAVIOUR_MOUSE_DRAG] = drag;
    d.behaviour[VELT_BEHAVIOUR_MOUSE_UP] = up;
    return d;
}

// Placard, PopupArrow and ImageWell hand the mouse to the application.
VELTControl with_mouse_events(VELTControl d) {
    // These routines hand coordinates relative to the control's bounds to the application's
    // MouseDown, MouseDrag and MouseUp events.
    return tracked_by(d, routine(mouse_events_down), routine(mouse_events_drag),
                      routine(mouse_events_up));
}

// The only class with an idle routine. It declares no properties or events, so only its draw and
// idle routines use its instance data.
VELTControl chasing_arrows() {
    VELTControl d = drawn_by(control("ChasingArrows", sizeof(ChasingArrowsData), 16, 16),
                             routine(chasing_arrows_draw));
    d.behaviour[VELT_BEHAVIOUR_IDLE] = routine(chasing_arrows_idle);
    return d;
}

VELTControl image_well() {
    return with_mouse_events(
        drawn_by(with(control("ImageWell", sizeof(ImageWellData), 32, 32), kImageWellProperties,
                      count(kImageWellProperties), kMouseEvents, count(kMouseEvents)),
                 routine(image_well_draw)));
}

// These are filled in by calls during this file's dynamic initialisation rather than at compile
// time, because bevel_button and the helpers are not constexpr.
const VELTControl kBevelButton = bevel_button();
const VELTControl kChasingArrows = chasing_arrows();
// LittleArrows declares no properties, only the Up and Down events, and handles its mouse with its
// own three routines.
const VELTControl kLittleArrows =
    tracked_by(drawn_by(with(control("LittleArrows", sizeof(LittleArrowsData), 13, 23), nullptr, 0,
                             kArrowEvents, count(kArrowEvents)),
                        routine(little_arrows_draw)),
               routine(little_arrows_mouse_down), routine(little_arrows_mouse_drag),
               routine(little_arrows_mouse_up));
const VELTControl kPlacard = with_mouse_events(
    drawn_by(with(control("Placard", sizeof(PlacardData), 64, 64), kPlacardProperties,
                  count(kPlacardProperties), kMouseEvents, count(kMouseEvents)),
             routine(placard_draw)));
// Separator passes 0 as its data size, so it has no instance data, and it sets no properties,
// events or mouse routines; it only draws.
const VELTControl kSeparator = drawn_by(control("Separator", 0, 64, 4), routine(separator_draw));
const VELTControl kPopupArrow = with_mouse_events(
    drawn_by(with(control("PopupArrow", sizeof(PopupArrowData), 10, 10), kPopupArrowProperties,
                  count(kPopupArrowProperties), kMouseEvents, count(kMouseEvents)),
             routine(popup_arrow_draw)));
// DisclosureTriangle tracks the mouse with its own routines and declares only Action.
const VELTControl kDisclosureTriangle = tracked_by(
    drawn_by(with(control("DisclosureTriangle", sizeof(DisclosureTriangleData), 12, 12),
                  kDisclosureProperties, count(kDisclosureProperties), kActionEvent,
                  count(kActionEvent)),
             routine(disclosure_draw)),
    routine(disclosure_mouse_down), routine(disclosure_mouse_drag), routine(disclosure_mouse_up));
const VELTControl kImageWell = image_well();

// The registration order that control_descriptions hands out, eight entries in all.
const VELTControl* const kControls[] = {
    &kBevelButton, &kChasingArrows, &kLittleArrows,       &kPlacard,
    &kSeparator,   &kPopupArrow,    &kDisclosureTriangle, &kImageWell,
};

} // namespace

// The span views the static array, so its pointers stay valid for the rest of the program.
std::span<const VELTControl* const> control_descriptions() {
    return kControls;
}

} // namespace bevelkit
