// Object creation, reference counts and the destruction pass.
#include "runtime/objects/object.h"

#include <cstring>

#include "runtime/objects/allocator.h"
#include "runtime/objects/fault.h"
#include "runtime/objects/object_internal.h"

namespace rt {
namespace {

// Live objects form a doubly linked list through prev and next. Once an object is unlinked, next
// is reused to chain the pending queue.
Object* g_live_head = nullptr;
Object* g_pending = nullptr; // objects waiting for destruction, newest first
bool g_destroying = false;
// Compared with the frame passed to abandon_destruction_pass.
uintptr_t g_pass_frame = 0; // frame of the running destruction pass

void link_live(Object* object) {
    object->prev = nullptr;
    object->next = g_live_head;
    if (g_live_head)
        g_live_head->prev = object;
    g_live_head = object;
}

void unlink_live(Object* object) {
    if (object->prev)
        object->prev->next = object->next;
    else if (g_live_head == object)
        g_live_head = object->next;
    if (object->next)
        object->next->prev = object->prev;
    object->prev = nullptr;
    object->next = nullptr;
}

// Recursing before the call runs the root class's constructor first.
void run_constructors(Object* object, ClassRecord* cls) {
    if (!cls)
        return;
    run_constructors(object, cls->superclass);
    if (cls->constructor)
        cls->constructor(object, cls);
}

// Destructors run from the object's own class up to the root. The block is then freed with the
// same size new_object allocated.
void destroy(Object* object) {
    ClassRecord* cls = object->cls;
    for (ClassRecord* c = cls; c; c = c->superclass) {
        if (c->destructor)
            c->destructor(object, c);
    }
    pool_free(object, object_block_size(cls));
}

// Destroys every pending object, the most recently queued first. Objects
// released by a destructor join the queue and are destroyed after that
// destructor has returned, so destruction never recurses.
void run_destruction_pass() {
    g_destroying = true;
    g_pass_frame = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    while (g_pending) {
        Object* object = g_pending;
        g_pending = object->next;
        object->next = nullptr;
        destroy(object);
    }
    g_destroying = false;
}

__attribute__((noinline)) void release_last_reference(Object* object) {
    unlink_live(object);
    object->refs = 1; // held while pending so late releases cannot destroy it twice
    object->next = g_pending;
    g_pending = object;
    // During a pass the object is only queued, and the running loop destroys it later.
    if (!g_destroying)
        run_destruction_pass();
}

} // namespace

void abandon_destruction_pass(uintptr_t frame) {
    // An unwind reaching a frame above the running pass clears the flag, so the next last release
    // starts a new pass; objects still queued stay in g_pending.
    if (g_destroying && frame > g_pass_frame)
        g_destroying = false;
}

size_t object_block_size(const ClassRecord* cls) {
    // Rounds the instance size up to a multiple of 4 with a minimum of the 16-byte header: 18
    // gives 20 and 8 gives 16.
    size_t size = (static_cast<size_t>(cls->instance_size) + 3) & ~size_t(3);
    return size < sizeof(Object) ? sizeof(Object) : size;
}

Object* new_object(ClassRecord* cls) {
    size_t size = object_block_size(cls);
    auto* object = static_cast<Object*>(pool_alloc(size));
    if (!object)
        runtime_out_of_memory();
    // Fields are zeroed before any constructor runs, and refs and cls are set before the
    // constructors run.
    std::memset(object, 0, size);
    object->refs = 1;
    object->cls = cls;
    run_constructors(object, cls);
    link_live(object);
    return object;
}

Object* newest_live_object() {
    return g_live_head;
}

} // namespace rt

using rt::Object;

extern "C" Object* RuntimeLockObject(Object* object) {
    if (object)
        ++object->refs;
    return object;
}

extern "C" void RuntimeUnlockObject(Object* object) {
    if (!object)
        return;
    int32_t refs = object->refs;
    // A count of zero or below is reported with assertion code 4, and the object is left
    // untouched.
    if (refs <= 0 || static_cast<uint32_t>(refs) > 0xD0000000u) {
        rt::runtime_assertion(4, "objects.cpp", 462);
        return;
    }
    object->refs = refs - 1;
    // refs holds the count before the decrement, so this is the release of the last reference.
    if (refs == 1)
        rt::release_last_reference(object);
}

extern "C" Object* RuntimeNewObject(int32_t class_index) {
    rt::ClassRecord* cls = rt::image_class(class_index);
    // An unknown class index is reported, and the caller receives nullptr instead of an object.
    if (!cls) {
        rt::runtime_assertion(4, "RuntimeMain.cpp", 1161);
        return nullptr;
    }
    return rt::new_object(cls);
}
