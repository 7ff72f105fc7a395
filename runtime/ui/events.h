// Raising events on window and control objects: the handler is found by
// name along the object's class chain (cached per class) and called as image
// code. A missing handler is no error; the caller takes its default.
#pragma once

#include <cstdint>

namespace rt {
struct Object;
}

namespace rt::ui {

enum class Event : uint8_t {
    Open,
    Close,
    CancelClose,
    KeyDown,
    MouseMove,
    MouseEnter,
    MouseExit,
    Paint,
    MouseDown,
    MouseDrag,
    MouseUp,
    EnableMenuItems,
    Resized,
    Moved,
    Activate,
    Deactivate,
    GotFocus,
    LostFocus,
    Action,
    Change,
    ValueChanged,
    DoubleClick,
    AcceleratorKey,
    Count
};

const char* event_name(Event e);

// The handler of `e` for `object`, or nullptr.
void* event_handler(const Object* object, Event e);

// Calls the handler with the object and up to two arguments; returns its
// Boolean result (false when there is no handler).
bool raise_event(Object* object, Event e, uint32_t a = 0, uint32_t b = 0);
bool has_handler(const Object* object, Event e);

// Who sees events: tests and the sequence recorder observe every raise.
using EventObserver = void (*)(Object* object, Event e, uint32_t a, uint32_t b);
void set_event_observer(EventObserver observer);

} // namespace rt::ui
