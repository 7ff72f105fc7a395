# Array accesses laid out like image code: standard frames, the exception
# slot at EBP-4, a call-site table behind each call into the runtime and a
# RuntimeException clause (class-table index 0) behind the epilogue. Call
# them through fx_call, which keeps the registers a raise may leave.
    .intel_syntax noprefix
#include "fixture_frames.inc"

# Call-site table without releases: EB n 90, then op 0.
    .macro NO_RELEASES
    .byte 0xEB, 0x03, 0x90, 0xEB, 0x00
    .endm

# The handler keeps the caught exception in fa_caught and returns -1; then
# the function table: one clause for class index 0, ended by op 0.
    .macro CATCH_RUNTIME_EXCEPTION
1:  lea esp, [ebp-24]
    mov eax, [ebp-4]
    mov [fa_caught], eax
    mov dword ptr [ebp-4], 0
    mov eax, -1
    leave
    ret
    .byte 0x2F
    .byte 4, 0, 0
9:  .byte ((1b - 9b) >> 24) & 0xFF, ((1b - 9b) >> 16) & 0xFF
    .byte ((1b - 9b) >> 8) & 0xFF, (1b - 9b) & 0xFF
    .byte 0
    .endm

    .data
    .globl fa_caught
fa_caught: .long 0

    .section .text.array_fixtures, "ax", @progbits
    .globl fa_code_begin, fa_code_end
fa_code_begin:

# fa_direct_read(array, index): the element, or -1 when the clause caught.
    .globl fa_direct_read
fa_direct_read:
    PROLOGUE
    PAD_ARGS 2
    push dword ptr [ebp+12]
    push dword ptr [ebp+8]
    call RuntimeDirectReadIntArray
    NO_RELEASES
    DROP_ARGS 2
    leave
    ret
    CATCH_RUNTIME_EXCEPTION

# fa_direct_write(array, index, value): 0, or -1 when the clause caught.
    .globl fa_direct_write
fa_direct_write:
    PROLOGUE
    PAD_ARGS 3
    push dword ptr [ebp+16]
    push dword ptr [ebp+12]
    push dword ptr [ebp+8]
    call RuntimeDirectWriteIntArray
    NO_RELEASES
    DROP_ARGS 3
    xor eax, eax
    leave
    ret
    CATCH_RUNTIME_EXCEPTION

# fa_read3(array, i, j, k): element (i, j, k) by stepwise access, or -1
# when the clause caught.
    .globl fa_read3
fa_read3:
    PROLOGUE
    PAD_ARGS 2
    push dword ptr [ebp+12]
    push dword ptr [ebp+8]
    call RuntimeArrayStartReadAccess
    NO_RELEASES
    DROP_ARGS 2
    PAD_ARGS 2
    push dword ptr [ebp+16]
    push eax
    call RuntimeArrayAddReadIndex
    NO_RELEASES
    DROP_ARGS 2
    PAD_ARGS 2
    push dword ptr [ebp+20]
    push eax
    call RuntimeReadIntArray
    NO_RELEASES
    DROP_ARGS 2
    leave
    ret
    CATCH_RUNTIME_EXCEPTION

fa_code_end:
    .section .note.GNU-stack,"",@progbits
