// The accessors the runtime supplies for plug-in properties kept in a field
// of the instance: the parameter is the field's byte offset in the object.
// Setters of Strings and objects keep a reference to the new value and drop
// the old one; the redraw variants then refresh the control.
#include "runtime/plugins/registry.h"

#include "runtime/objects/objects.h"

#include <cstring>

namespace rt::plugins {
namespace {

// Set through set_control_redraw. While it is null, the redraw setters only store.
void (*g_redraw)(Object* control) = nullptr;

// The offset counts bytes from the start of the object.
template <typename T> T* field(Object* object, int32_t offset) {
    return reinterpret_cast<T*>(reinterpret_cast<uint8_t*>(object) + offset);
}

void redraw(Object* object) {
    if (g_redraw)
        g_redraw(object);
}

// Every accessor treats a nil object alike: getters give 0, false or null, and setters store
// nothing.
uint32_t plugin_integer_field_get(Object* object, int32_t offset) {
    return object ? *field<uint32_t>(object, offset) : 0;
}
void plugin_integer_field_set(Object* object, int32_t offset, uint32_t value) {
    if (object)
        *field<uint32_t>(object, offset) = value;
}
// A Boolean field is one byte, and any nonzero byte reads as true.
bool plugin_boolean_field_get(Object* object, int32_t offset) {
    return object && *field<uint8_t>(object, offset) != 0;
}
void plugin_boolean_field_set(Object* object, int32_t offset, bool value) {
    if (object)
        *field<uint8_t>(object, offset) = value ? 1 : 0;
}
// The caller gets its own reference to the stored String.
String* plugin_string_field_get(Object* object, int32_t offset) {
    return object ? retain_string(*field<String*>(object, offset)) : nullptr;
}
// The new value is retained before the old one is released. Storing the String already held
// therefore raises and then lowers its count, and it never reaches zero in between.
void plugin_string_field_set(Object* object, int32_t offset, String* value) {
    if (!object)
        return;
    String** slot = field<String*>(object, offset);
    String* old = *slot;
    *slot = retain_string(value);
    RuntimeUnlockString(old);
}
// The caller gets its own reference to the stored object.
Object* plugin_object_field_get(Object* object, int32_t offset) {
    return object ? RuntimeLockObject(*field<Object*>(object, offset)) : nullptr;
}
// The lock comes before the unlock for the same reason as with Strings, so storing the held object
// again keeps it alive.
void plugin_object_field_set(Object* object, int32_t offset, Object* value) {
    if (!object)
        return;
    Object** slot = field<Object*>(object, offset);
    Object* old = *slot;
    *slot = RuntimeLockObject(value);
    RuntimeUnlockObject(old);
}

// The store comes first so the redraw sees the new value.
void plugin_integer_field_set_redraw(Object* object, int32_t offset, uint32_t value) {
    plugin_integer_field_set(object, offset, value);
    redraw(object);
}
void plugin_boolean_field_set_redraw(Object* object, int32_t offset, bool value) {
    plugin_boolean_field_set(object, offset, value);
    redraw(object);
}
void plugin_string_field_set_redraw(Object* object, int32_t offset, String* value) {
    plugin_string_field_set(object, offset, value);
    redraw(object);
}
void plugin_object_field_set_redraw(Object* object, int32_t offset, Object* value) {
    plugin_object_field_set(object, offset, value);
    redraw(object);
}

// Turns an accessor routine into the untyped address handed back to plug-in records.
void* address(auto routine) {
    return reinterpret_cast<void*>(routine);
}

} // namespace

// Types not listed here, such as Integer, Single and Color, share the 4-byte raw copy.
void* field_getter(ValueType type) {
    switch (type) {
    case ValueType::string:
        return address(plugin_string_field_get);
    case ValueType::boolean:
        return address(plugin_boolean_field_get);
    case ValueType::object:
        return address(plugin_object_field_get);
    default:
        return address(plugin_integer_field_get);
    }
}

// with_redraw picks the variant that calls the redraw routine after storing.
void* field_setter(ValueType type, bool with_redraw) {
    switch (type) {
    case ValueType::string:
        return with_redraw ? address(plugin_string_field_set_redraw)
                           : address(plugin_string_field_set);
    case ValueType::boolean:
        return with_redraw ? address(plugin_boolean_field_set_redraw)
                           : address(plugin_boolean_field_set);
    case ValueType::object:
        return with_redraw ? address(plugin_object_field_set_redraw)
                           : address(plugin_object_field_set);
    default:
        return with_redraw ? address(plugin_integer_field_set_redraw)
                           : address(plugin_integer_field_set);
    }
}

// One byte for Boolean and four otherwise, matching how much the accessors above read and write.
uint32_t field_width(ValueType type) {
    return type == ValueType::boolean ? 1 : 4;
}

// Passing null turns redraws off.
void set_control_redraw(void (*redraw)(Object* control)) {
    g_redraw = redraw;
}

} // namespace rt::plugins
