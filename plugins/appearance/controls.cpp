// The eight control descriptions: default sizes, properties with the
// offsets of their fields in each class's instance data, methods, events
// and interfaces. Drawing and input slots of the behaviour tables stay empty
// until the runtime's control module drives plug-in controls.
#include "controls.h"

#include "bevel_button.h"

#include <cstddef>
#include <iterator>

namespace bevelkit {
namespace {

constexpr uint32_t kDescriptionVersion = 5;
constexpr uint32_t kRedraw = VELT_PROPERTY_REDRAW;
void* const kField = VELT_FIELD_ACCESSOR;

#define FIELD(group, name, type, offset)                                                           \
    { group, name, type, kRedraw, kField, kField, offset, nullptr }

template <typename F> void* routine(F f) {
    return reinterpret_cast<void*>(f);
}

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

const VELTEvent kBevelButtonEvents[] = {
    {"MouseUp(X As Integer, Y As Integer) As Boolean"},
    {"MouseDown(X As Integer, Y As Integer) As Boolean"},
    {"Action"},
};

const VELTEvent kMouseEvents[] = {
    {"MouseDown(X As Integer, Y As Integer) As Boolean"},
    {"MouseDrag(X As Integer, Y As Integer)"},
    {"MouseUp(X As Integer, Y As Integer)"},
};

const VELTProperty kDisclosureProperties[] = {
    FIELD("Initial State", "Value", "Boolean", 0),
    FIELD("Appearance", "Facing", "Integer", 4),
};
const VELTEvent kActionEvent[] = {{"Action"}};
const VELTEvent kArrowEvents[] = {{"Up"}, {"Down"}};
const VELTProperty kImageWellProperties[] = {FIELD("Appearance", "Image", "Picture", 0)};
const VELTProperty kPopupArrowProperties[] = {FIELD("Appearance", "Facing", "Integer", 0)};
const VELTProperty kPlacardProperties[] = {FIELD("Initial State", "Value", "Boolean", 0)};

#undef FIELD

// A description with the fields every class fills the same way.
constexpr VELTControl control(const char* name, uint32_t data_size, int32_t width, int32_t height) {
    VELTControl d{};
    d.version = kDescriptionVersion;
    d.name = name;
    d.data_size = data_size;
    d.default_width = width;
    d.default_height = height;
    return d;
}

template <size_t N> constexpr uint32_t count(const auto(&)[N]) {
    return uint32_t(N);
}

VELTControl bevel_button() {
    VELTControl d = control("BevelButton", sizeof(BevelButtonData), 60, 22);
    d.properties = kBevelButtonProperties;
    d.property_count = count(kBevelButtonProperties);
    d.methods = kBevelButtonMethods;
    d.method_count = count(kBevelButtonMethods);
    d.events = kBevelButtonEvents;
    d.event_count = count(kBevelButtonEvents);
    d.behaviour[VELT_BEHAVIOUR_DESTROY] = routine(bevel_destroy);
    d.interfaces = "ActionSource";
    return d;
}

VELTControl with(VELTControl d, const VELTProperty* properties, uint32_t property_count,
                 const VELTEvent* events, uint32_t event_count) {
    d.properties = properties;
    d.property_count = property_count;
    d.events = events;
    d.event_count = event_count;
    return d;
}

const VELTControl kBevelButton = bevel_button();
const VELTControl kChasingArrows = control("ChasingArrows", 8, 16, 16);
const VELTControl kLittleArrows =
    with(control("LittleArrows", 8, 13, 23), nullptr, 0, kArrowEvents, count(kArrowEvents));
const VELTControl kPlacard = with(control("Placard", 4, 64, 64), kPlacardProperties,
                                  count(kPlacardProperties), kMouseEvents, count(kMouseEvents));
const VELTControl kSeparator = control("Separator", 0, 64, 4);
const VELTControl kPopupArrow =
    with(control("PopupArrow", 4, 10, 10), kPopupArrowProperties, count(kPopupArrowProperties),
         kMouseEvents, count(kMouseEvents));
const VELTControl kDisclosureTriangle =
    with(control("DisclosureTriangle", 8, 12, 12), kDisclosureProperties,
         count(kDisclosureProperties), kActionEvent, count(kActionEvent));
const VELTControl kImageWell = with(control("ImageWell", 4, 32, 32), kImageWellProperties,
                                    count(kImageWellProperties), kMouseEvents, count(kMouseEvents));

const VELTControl* const kControls[] = {
    &kBevelButton, &kChasingArrows, &kLittleArrows,       &kPlacard,
    &kSeparator,   &kPopupArrow,    &kDisclosureTriangle, &kImageWell,
};

} // namespace

std::span<const VELTControl* const> control_descriptions() {
    return kControls;
}

} // namespace bevelkit
