// Calls into image code keep the caller's callee-saved registers, even when
// the image code does not (as after a catch inside it).
#include "runtime/core/core.h"

#include <gtest/gtest.h>

extern "C" uint32_t clobbering_routine(uint32_t a, uint32_t b, uint32_t c);
asm(R"(
    .text
    .globl clobbering_routine
clobbering_routine:
    mov eax, [esp+4]
    add eax, [esp+8]
    add eax, [esp+12]
    mov ebx, 0xDEAD0001
    mov esi, 0xDEAD0002
    mov edi, 0xDEAD0003
    ret
)"
    );

namespace {

// A global, so the pushes below cannot move its address.
uint32_t (*const g_routine)(uint32_t, uint32_t, uint32_t) = clobbering_routine;

TEST(ImageCall, KeepsEbxEsiAndEdiAndPassesArguments) {
    uint32_t ebx, esi, edi, result;
    asm volatile("mov ebx, 0x11111111\n\t"
                 "mov esi, 0x22222222\n\t"
                 "mov edi, 0x33333333\n\t"
                 "push 300\n\t"
                 "push 20\n\t"
                 "push 1\n\t"
                 "push %4\n\t"
                 "call rt_call_image\n\t"
                 "add esp, 16\n\t"
                 "mov %0, ebx\n\t"
                 "mov %1, esi\n\t"
                 "mov %2, edi\n\t"
                 "mov %3, eax"
                 : "=m"(ebx), "=m"(esi), "=m"(edi), "=m"(result)
                 : "m"(g_routine)
                 : "eax", "ecx", "edx", "ebx", "esi", "edi", "memory");
    EXPECT_EQ(result, 321u);
    EXPECT_EQ(ebx, 0x11111111u);
    EXPECT_EQ(esi, 0x22222222u);
    EXPECT_EQ(edi, 0x33333333u);
}

} // namespace
