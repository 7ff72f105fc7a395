// The stack limit that compiled code's recursion may not pass.
#include "runtime/core/core.h"

#include "runtime/objects/objects.h"

namespace rt {
namespace {

uintptr_t g_stack_limit = 0;

} // namespace

uintptr_t stack_limit() {
    return g_stack_limit;
}

// 917,504 bytes below the caller's stack position.
__attribute__((noinline)) void set_stack_limit_below_here() {
    g_stack_limit = reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) - 0xE0000;
}

} // namespace rt

// Raises stackOverflowException when the stack has grown below the limit.
extern "C" __attribute__((noinline)) void RuntimeStackCheck() {
    auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    if (here < rt::g_stack_limit)
        rt::raise_stack_overflow();
}
