// Objects, class records, type tests, event lookup and exceptions.
#pragma once

#include <cstdint>
#include <string_view>

namespace rt {

struct ClassRecord;

// The 16-byte header every object starts with; compiled code reads instance
// fields at fixed offsets behind it.
struct Object {
    int32_t refs;
    ClassRecord* cls;
    Object* prev;
    Object* next;
};
static_assert(sizeof(Object) == 16);

// Raise a new exception of the named built-in kind.
void raise_nil_object();
void raise_out_of_bounds();

} // namespace rt
