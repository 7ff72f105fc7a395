// The instance data of the seven controls other than the bevel button; the
// property tables name these offsets.
#pragma once

#include <cstddef>
#include <cstdint>

namespace bevelkit {

struct Object;

struct ChasingArrowsData {
    int32_t frame;  // 0 .. 7
    uint8_t hidden; // the last idle call found the control hidden
};

struct LittleArrowsData {
    int32_t pressed_half;  // 0 none, 1 up, 2 down
    int32_t tracked_half;  // the half the press began in
    uint32_t press_ms;     // when the press began
    uint32_t last_fire_ms; // when the event last fired
};

struct PlacardData {
    uint8_t value;
    uint8_t tracking; // the application's MouseDown took the click
};

struct PopupArrowData {
    int32_t facing; // 0 east, 1 west, 2 north, 3 south; 4 .. 7 the same, small
};

struct DisclosureTriangleData {
    uint8_t value;   // open: points down
    uint8_t pressed; // held down with the mouse over it
    uint8_t tracking;
    uint8_t pad;
    int32_t facing; // 0 points right when closed, 1 left
};

struct ImageWellData {
    Object* image;
    uint8_t tracking;
};

static_assert(offsetof(DisclosureTriangleData, facing) == 4);

// The class handles PluginRegisterControl returned, by class.
enum class Kind {
    bevel_button,
    chasing_arrows,
    little_arrows,
    placard,
    separator,
    popup_arrow,
    disclosure_triangle,
    image_well,
    count
};
void set_class_handle(Kind kind, void* handle);

// The instance data of `self` for its class `kind`; nullptr for nil or a
// runtime without instance data.
void* instance_data(Object* self, Kind kind);
template <typename T> T* data_of(Object* self, Kind kind) {
    return static_cast<T*>(instance_data(self, kind));
}

} // namespace bevelkit
