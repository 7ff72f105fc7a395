// The exception unwinder: walks the frame-pointer chain through the inline
// tables that image code carries behind its calls and its epilogues.
#pragma once

#include <cstdint>

#include "runtime/objects/object.h"

namespace rt {

// Walks from `frame`, the frame of the raising routine, releasing what the
// tables say and jumping into the first catch clause that takes `exception`.
// The walk owns one reference to `exception`; a catch hands it to the
// handler's exception slot. Returns (still holding it) when nothing caught it.
// The walk releases and clears argument slots of the runtime routines it
// passes when their image caller's call-site table names them, so a routine
// that raises must not read its own arguments once the walk has started.
void unwind(Object* exception, uintptr_t frame);

// Continues execution at `handler` with `frame` as the frame pointer.
extern "C" [[noreturn]] void rt_unwind_jump(uintptr_t frame, uintptr_t handler);

} // namespace rt
