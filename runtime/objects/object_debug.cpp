// The debugging entries: live objects by position and pooled memory.
#include "runtime/objects/allocator.h"
#include "runtime/objects/object.h"
#include "runtime/objects/string.h"

namespace rt {
namespace {

// Object IDs are addresses scrambled with a fixed mask so that they are
// stable for one run but do not read as pointers.
constexpr uintptr_t kObjectIdMask = 0x61A8F9;

// The n-th live object from the newest (from 0), `skipped` left out.
Object* nth_live_object(const Object* skipped, int32_t n) {
    if (n < 0)
        return nullptr;
    for (Object* o = newest_live_object(); o; o = o->next) {
        if (o == skipped)
            continue;
        if (n-- == 0)
            return o;
    }
    return nullptr;
}

} // namespace
} // namespace rt

using rt::Object;

extern "C" int32_t RuntimeDebugObjectCount(Object* object) {
    int32_t count = 0;
    for (Object* o = rt::newest_live_object(); o; o = o->next) {
        if (o != object)
            ++count;
    }
    return count;
}

extern "C" int32_t RuntimeDebugObjectID(Object* object, int32_t n) {
    Object* o = rt::nth_live_object(object, n);
    return o ? static_cast<int32_t>(reinterpret_cast<uintptr_t>(o) ^ rt::kObjectIdMask) : 0;
}

extern "C" rt::String* RuntimeDebugObjectClass(Object* object, int32_t n) {
    Object* o = rt::nth_live_object(object, n);
    return o ? rt::make_string(rt::first_class_name(o->cls)) : nullptr;
}

extern "C" int32_t RuntimeDebugObjectRefs(Object* object, int32_t n) {
    Object* o = rt::nth_live_object(object, n);
    return o ? o->refs : 0;
}

extern "C" int32_t RuntimeDebugMemoryUsed() {
    return static_cast<int32_t>(rt::pool_bytes_in_use());
}
