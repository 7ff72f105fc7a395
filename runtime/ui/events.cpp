/*
 * Maps each Event to a handler name and calls the handler that an object's class provides.
 * event_handler caches lookups per class in g_cache, asking find_event_handler only once per class
 * and event, and it remembers both found and missing handlers. raise_event first reports every
 * raise to the observer, even when no handler exists. It then calls the handler as image code,
 * passing the object's address as a 32-bit word plus two arguments.
 */
#include "runtime/ui/events.h"

#include "runtime/image/image.h"
#include "runtime/objects/objects.h"

#include <array>
#include <unordered_map>

namespace rt::ui {
namespace {

// The order must match the Event enum; the static_assert checks only the count.
constexpr const char* kNames[] = {
    "Open",      "Close",  "CancelClose",  "KeyDown",     "MouseMove",      "MouseEnter",
    "MouseExit", "Paint",  "MouseDown",    "MouseDrag",   "MouseUp",        "EnableMenuItems",
    "Resized",   "Moved",  "Activate",     "Deactivate",  "GotFocus",       "LostFocus",
    "Action",    "Change", "ValueChanged", "DoubleClick", "AcceleratorKey",
};
static_assert(std::size(kNames) == size_t(Event::Count));

struct ClassHandlers {
    // known is kept apart from code so that a missing handler (nullptr) is cached as well and not
    // looked up again.
    std::array<void*, size_t(Event::Count)> code{};
    std::array<bool, size_t(Event::Count)> known{};
};

// Class records live for the process, so their handlers can be cached.
std::unordered_map<const ClassRecord*, ClassHandlers> g_cache;
EventObserver g_observer = nullptr;

uint32_t word_of(const void* p) {
    return uint32_t(reinterpret_cast<uintptr_t>(p));
}

} // namespace

const char* event_name(Event e) {
    return kNames[size_t(e)];
}

void* event_handler(const Object* object, Event e) {
    if (!object || !object->cls)
        return nullptr;
    // operator[] creates an empty entry the first time a class is seen.
    ClassHandlers& entry = g_cache[object->cls];
    size_t i = size_t(e);
    if (!entry.known[i]) {
        entry.code[i] = find_event_handler(object, kNames[i]);
        entry.known[i] = true;
    }
    return entry.code[i];
}

bool has_handler(const Object* object, Event e) {
    return event_handler(object, e) != nullptr;
}

bool raise_event(Object* object, Event e, uint32_t a, uint32_t b) {
    if (g_observer)
        g_observer(object, e, a, b);
    void* code = event_handler(object, e);
    if (!code)
        return false;
    // Only the low byte of the handler's result is read as its Boolean.
    return (rt_call_image(code, word_of(object), a, b) & 0xFF) != 0;
}

void set_event_observer(EventObserver observer) {
    g_observer = observer;
}

} // namespace rt::ui
