#include "runtime/objects/array_fault.h"

#include "runtime/objects/fault.h"
#include "runtime/objects/object.h"

namespace rt {
namespace {

ArrayFaultHandlers g_handlers = {&raise_out_of_bounds, &runtime_assertion};

} // namespace

ArrayFaultHandlers exchange_array_fault_handlers(ArrayFaultHandlers handlers) {
    ArrayFaultHandlers previous = g_handlers;
    g_handlers = handlers;
    return previous;
}

// Kept out of line so that the entry that found the fault keeps its own
// frame on the stack while the exception unwinds through it.
[[gnu::noinline, gnu::cold]] void array_out_of_bounds() {
    g_handlers.out_of_bounds();
}

[[gnu::noinline, gnu::cold]] void array_assertion(const char* file, int line) {
    g_handlers.assertion(4, file, line);
}

} // namespace rt
