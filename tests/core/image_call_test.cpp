// Calls into image code keep the caller's callee-saved registers, even when
// the image code does not (as after a catch inside it).
#include "runtime/core/core.h"

#include <gtest/gtest.h>

#include <cstdint>

// The whole check is written in assembler: C++ code cannot set EBX, ESI and
// EDI and read them back around a call without the compiler's help, and an
// inline block that claims every register has no register left for its
// operands in an instrumented build.
//
// call_with_marked_registers(out) loads marker values into EBX, ESI and EDI,
// calls rt_call_image(clobbering_routine, 1, 20, 300) with the stack aligned
// as at any call, and stores EBX, ESI, EDI and the result into out[0..3].
extern "C" void call_with_marked_registers(uint32_t out[4]);
asm(R"(
    .text
clobbering_routine:
    mov eax, [esp+4]
    add eax, [esp+8]
    add eax, [esp+12]
    mov ebx, 0xDEAD0001
    mov esi, 0xDEAD0002
    mov edi, 0xDEAD0003
    ret

    .globl call_with_marked_registers
call_with_marked_registers:
    push ebp
    mov ebp, esp
    push ebx
    push esi
    push edi
    mov ebx, 0x11111111
    mov esi, 0x22222222
    mov edi, 0x33333333
    sub esp, 12
    push 300
    push 20
    push 1
    push offset clobbering_routine
    call rt_call_image
    add esp, 28
    mov ecx, [ebp+8]
    mov [ecx], ebx
    mov [ecx+4], esi
    mov [ecx+8], edi
    mov [ecx+12], eax
    lea esp, [ebp-12]
    pop edi
    pop esi
    pop ebx
    pop ebp
    ret
)");

namespace {

TEST(ImageCall, KeepsEbxEsiAndEdiAndPassesArguments) {
    uint32_t out[4] = {};
    call_with_marked_registers(out);
    EXPECT_EQ(out[0], 0x11111111u) << "EBX";
    EXPECT_EQ(out[1], 0x22222222u) << "ESI";
    EXPECT_EQ(out[2], 0x33333333u) << "EDI";
    EXPECT_EQ(out[3], 321u) << "result";
}

} // namespace
