// Object fields read and written by compiled code: objGetter, objSetter.
#include "runtime/objects/fault.h"
#include "runtime/objects/object.h"
#include "runtime/objects/object_internal.h"

namespace rt {

bool is_field_offset(const Object* object, int32_t offset) {
    return offset >= static_cast<int32_t>(sizeof(Object)) &&
           static_cast<size_t>(offset) + sizeof(Object*) <= object_block_size(object->cls);
}

namespace {

Object** field_at(Object* object, int32_t offset) {
    return reinterpret_cast<Object**>(reinterpret_cast<char*>(object) + offset);
}

} // namespace
} // namespace rt

using rt::Object;

// The object stored at `offset` with one more reference. A nil object raises
// NilObjectException; an offset outside the instance shows the assertion
// dialog and gives nil.
extern "C" __attribute__((noinline)) Object* objGetter(Object* object, int32_t offset) {
    if (!object)
        rt::raise_nil_object();
    if (!rt::is_field_offset(object, offset)) {
        rt::runtime_assertion(4, "objects.cpp", 0);
        return nullptr;
    }
    return RuntimeLockObject(*rt::field_at(object, offset));
}

// Stores `value` at `offset`. The new value gains its reference and is stored
// before the old one is dropped, so storing the object a field already holds
// never destroys it, and destructors run by the drop see the new value.
extern "C" __attribute__((noinline)) void objSetter(Object* object, int32_t offset, Object* value) {
    if (!object)
        rt::raise_nil_object();
    if (!rt::is_field_offset(object, offset)) {
        rt::runtime_assertion(4, "objects.cpp", 0);
        return;
    }
    Object** field = rt::field_at(object, offset);
    Object* old = *field;
    *field = RuntimeLockObject(value);
    RuntimeUnlockObject(old);
}
