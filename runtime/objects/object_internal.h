// Helpers shared by the object module's own files.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/objects/object.h"

namespace rt {

// The bytes an instance of `cls` occupies: its instance size rounded up to
// whole words, never less than the header.
size_t object_block_size(const ClassRecord* cls);

// True when `offset` names a whole 32-bit field behind the header of
// `object`'s instance.
bool is_field_offset(const Object* object, int32_t offset);

// A catch handler in the function with frame `frame` is about to run. When
// that frame is older than a running destruction pass, the pass is being
// left by a jump: mark it finished so the next release starts a new one
// (objects still queued are destroyed then).
void abandon_destruction_pass(uintptr_t frame);

// Raises `exception`, taking over the caller's reference to it.
[[gnu::noinline]] void raise_owned(Object* exception);

} // namespace rt
