// Raising exceptions: the raise entries and the built-in exceptions the
// runtime raises on its own.
#include "runtime/objects/fault.h"
#include "runtime/objects/object.h"
#include "runtime/objects/object_internal.h"
#include "runtime/objects/unwind.h"

namespace rt {

// The end of a walk that found no handler: an EndException lets the raise
// return after the core has cleaned up; anything else ends the process.
void finish_uncaught(Object* exception) {
    if (object_isa(exception, find_builtin_class("EndException"))) {
        RuntimeUnlockObject(exception);
        uncaught_end_exception();
        return;
    }
    uncaught_exception(first_class_name(exception->cls));
}

void raise_owned(Object* exception) {
    unwind(exception, reinterpret_cast<uintptr_t>(__builtin_frame_address(0)));
    finish_uncaught(exception);
}

// A name that is no built-in class raises a plain RuntimeException rather
// than making an object without a class.
void raise_new_exception(std::string_view class_name) {
    ClassRecord* cls = find_builtin_class(class_name);
    raise_owned(new_object(cls ? cls : runtime_exception_class()));
}

void raise_nil_object() {
    raise_new_exception("NilObjectException");
}
void raise_out_of_bounds() {
    raise_new_exception("OutOfBoundsException");
}
void raise_illegal_cast() {
    raise_new_exception("IllegalCastException");
}
void raise_stack_overflow() {
    raise_new_exception("stackOverflowException");
}
void raise_type_mismatch() {
    raise_new_exception("typeMismatchException");
}
void raise_end_exception() {
    raise_new_exception("EndException");
}

} // namespace rt

namespace rt {
namespace {

// Walks from `frame`, the frame of a raise entry, and ends the walk when
// nothing caught the exception. The exception comes here as this routine's
// own argument because the walk may release and clear the raise entry's
// argument slot (the entry's caller names it in its call-site table when it
// passed a temporary): once the walk has started, the entry's parameter can
// read nil, and unoptimised code reads parameters from their slots.
__attribute__((noinline)) void raise_from_entry(Object* exception, uintptr_t frame) {
    RuntimeLockObject(exception);
    unwind(exception, frame);
    finish_uncaught(exception);
}

} // namespace
} // namespace rt

using rt::Object;

// Raises `exception` (borrowed: the walk holds its own reference). A nil
// exception is a use of nil and raises NilObjectException instead. The entry
// reads its argument only before the walk starts (see raise_from_entry).
extern "C" __attribute__((noinline)) void RuntimeRaiseException(Object* exception) {
    if (!exception) {
        rt::raise_nil_object();
        return;
    }
    rt::raise_from_entry(exception, reinterpret_cast<uintptr_t>(__builtin_frame_address(0)));
}

extern "C" __attribute__((noinline)) void RuntimeReraiseException(Object* exception) {
    if (!exception) {
        rt::raise_nil_object();
        return;
    }
    rt::raise_from_entry(exception, reinterpret_cast<uintptr_t>(__builtin_frame_address(0)));
}

extern "C" __attribute__((noinline)) void RuntimeNilObject() {
    rt::raise_nil_object();
}
