# Small functions laid out like image code: standard frames, the exception
# slot at EBP-4, call-site tables behind calls and a function table behind
# the epilogue. The tests call them with the C calling convention.
    .intel_syntax noprefix
#include "fixture_frames.inc"

# Class-table indices the tests build in this order.
    .set RUNTIME_EXCEPTION, 0
    .set NIL_OBJECT_EXCEPTION, 1
    .set ILLEGAL_CAST_EXCEPTION, 3

    .macro EPILOGUE
    leave
    ret
    .byte 0x2F
    .endm

# Call-site tables: EB n 90, then pairs EB op (op 1 and 2 take a pair EB v).
    .macro NO_RELEASES
    .byte 0xEB, 0x03, 0x90, 0xEB, 0x00
    .endm
    .macro SKIP_CATCHES
    .byte 0xEB, 0x05, 0x90, 0xEB, 0x07, 0xEB, 0x00
    .endm
    .macro RELEASE_ARGUMENT op, offset
    .byte 0xEB, 0x07, 0x90, 0xEB, \op, 0xEB, \offset, 0xEB, 0x00
    .endm

# Function-table catch clause: op 4, class index, handler offset counted
# from the offset field (all big-endian).
    .macro CATCH index, handler
    .byte 4, (\index >> 8) & 0xFF, \index & 0xFF
9:  .byte ((\handler - 9b) >> 24) & 0xFF, ((\handler - 9b) >> 16) & 0xFF
    .byte ((\handler - 9b) >> 8) & 0xFF, (\handler - 9b) & 0xFF
    .endm

# Handler body: moves the caught exception from the slot to fx_caught and
# returns `id`.
    .macro TAKE_EXCEPTION id
    lea esp, [ebp-24]
    mov eax, [ebp-4]
    mov [fx_caught], eax
    mov dword ptr [ebp-4], 0
    mov dword ptr [fx_caught_by], \id
    mov eax, \id
    .endm

    .data
    .globl fx_caught, fx_caught_by, fx_locals_after
fx_caught:      .long 0
fx_caught_by:   .long 0
fx_locals_after: .long -1, -1
    .globl fx_routines
fx_routines:
    .long fx_call, fx_catch_runtime, fx_nil, fx_skipped, fx_releases, fx_outer, fx_plain
    .long fx_caught, fx_caught_by, fx_locals_after

    .section .text.unwind_fixtures, "ax", @progbits
    .globl fx_code_begin, fx_code_end
fx_code_begin:

# fx_raise(exception): raises an owned exception; the call releases its
# argument as compiled code does for a temporary.
    .globl fx_raise
fx_raise:
    PROLOGUE
    PAD_ARGS 1
    push dword ptr [ebp+8]
    call RuntimeRaiseException
    RELEASE_ARGUMENT 2, 0
    DROP_ARGS 1
    mov eax, 7
    EPILOGUE
    .byte 0

# fx_catch_runtime(exception): returns 1 when its RuntimeException clause
# caught what fx_raise raised, 0 otherwise.
    .globl fx_catch_runtime, fx_catch_runtime_site
fx_catch_runtime:
    PROLOGUE
    PAD_ARGS 1
    push dword ptr [ebp+8]
    call fx_raise
fx_catch_runtime_site:
    NO_RELEASES
    DROP_ARGS 1
    xor eax, eax
    leave
    ret
1:  TAKE_EXCEPTION 1
    EPILOGUE
    CATCH RUNTIME_EXCEPTION, 1b
    .byte 0

# fx_nil(): uses nil; its RuntimeException clause returns 2.
    .globl fx_nil
fx_nil:
    PROLOGUE
    call RuntimeNilObject
    NO_RELEASES
    xor eax, eax
    leave
    ret
1:  TAKE_EXCEPTION 2
    EPILOGUE
    CATCH RUNTIME_EXCEPTION, 1b
    .byte 0

# fx_cast(object): casts to NilObjectException; its clause returns 3.
    .globl fx_cast
fx_cast:
    PROLOGUE
    PAD_ARGS 2
    push NIL_OBJECT_EXCEPTION
    push dword ptr [ebp+8]
    call RuntimeCheckCast
    NO_RELEASES
    DROP_ARGS 2
    xor eax, eax
    leave
    ret
1:  TAKE_EXCEPTION 3
    EPILOGUE
    CATCH RUNTIME_EXCEPTION, 1b
    .byte 0

# fx_skipped(exception): its clause would return 4, but the call carries
# op 7, so the exception travels on.
    .globl fx_skipped
fx_skipped:
    PROLOGUE
    PAD_ARGS 1
    push dword ptr [ebp+8]
    call fx_raise
    SKIP_CATCHES
    DROP_ARGS 1
    xor eax, eax
    leave
    ret
1:  TAKE_EXCEPTION 4
    EPILOGUE
    CATCH RUNTIME_EXCEPTION, 1b
    .byte 0

# fx_mismatch(exception): only catches IllegalCastException (returns 5).
    .globl fx_mismatch
fx_mismatch:
    PROLOGUE
    PAD_ARGS 1
    push dword ptr [ebp+8]
    call fx_raise
    NO_RELEASES
    DROP_ARGS 1
    xor eax, eax
    leave
    ret
1:  TAKE_EXCEPTION 5
    EPILOGUE
    CATCH ILLEGAL_CAST_EXCEPTION, 1b
    .byte 0

# fx_raise3(exception, string, object): raises; its caller's call-site table
# releases the String and object arguments.
fx_raise3:
    PROLOGUE
    PAD_ARGS 1
    push dword ptr [ebp+8]
    call fx_raise
    NO_RELEASES
    DROP_ARGS 1
    EPILOGUE
    .byte 0

# fx_releases(exception, string, object, local string, local object): keeps
# the last two in locals at EBP-8 and EBP-12; the tables release all four.
# The clause records both locals in fx_locals_after and returns 6.
    .globl fx_releases
fx_releases:
    PROLOGUE
    mov eax, [ebp+20]
    mov [ebp-8], eax
    mov eax, [ebp+24]
    mov [ebp-12], eax
    PAD_ARGS 3
    push dword ptr [ebp+16]
    push dword ptr [ebp+12]
    push dword ptr [ebp+8]
    call fx_raise3
    .byte 0xEB, 0x0B, 0x90, 0xEB, 0x01, 0xEB, 0x04, 0xEB, 0x02, 0xEB, 0x08, 0xEB, 0x00
    DROP_ARGS 3
    xor eax, eax
    leave
    ret
1:  lea esp, [ebp-24]
    mov eax, [ebp-8]
    mov [fx_locals_after], eax
    mov eax, [ebp-12]
    mov [fx_locals_after+4], eax
    TAKE_EXCEPTION 6
    EPILOGUE
    .byte 5, 0xFF, 0xF8
    .byte 6, 0xFF, 0xF4
    .byte 3
    CATCH RUNTIME_EXCEPTION, 1b
    .byte 0

# fx_bad_op(exception): a call-site table with an unknown op 3; its clause
# still catches (returns 8).
    .globl fx_bad_op
fx_bad_op:
    PROLOGUE
    PAD_ARGS 1
    push dword ptr [ebp+8]
    call fx_raise
    .byte 0xEB, 0x05, 0x90, 0xEB, 0x03, 0xEB, 0x00
    DROP_ARGS 1
    xor eax, eax
    leave
    ret
1:  TAKE_EXCEPTION 8
    EPILOGUE
    CATCH RUNTIME_EXCEPTION, 1b
    .byte 0

# fx_release(object): drops a reference; its clause returns 11 when a
# destructor raised.
    .globl fx_release
fx_release:
    PROLOGUE
    PAD_ARGS 1
    push dword ptr [ebp+8]
    call RuntimeUnlockObject
    NO_RELEASES
    DROP_ARGS 1
    xor eax, eax
    leave
    ret
1:  TAKE_EXCEPTION 11
    EPILOGUE
    CATCH RUNTIME_EXCEPTION, 1b
    .byte 0

# fx_outer(routine, exception): calls routine(exception); its clause
# returns 9.
    .globl fx_outer
fx_outer:
    PROLOGUE
    PAD_ARGS 1
    push dword ptr [ebp+12]
    mov eax, [ebp+8]
    call eax
    NO_RELEASES
    DROP_ARGS 1
    leave
    ret
1:  TAKE_EXCEPTION 9
    EPILOGUE
    CATCH RUNTIME_EXCEPTION, 1b
    .byte 0

# fx_plain(exception): raises with no catch clause anywhere; returns what
# fx_raise returns when the raise comes back (an uncaught EndException).
    .globl fx_plain
fx_plain:
    PROLOGUE
    PAD_ARGS 1
    push dword ptr [ebp+8]
    call fx_raise
    NO_RELEASES
    DROP_ARGS 1
    EPILOGUE
    .byte 0

# fx_garbage_frame(exception, frame): raises with EBP set to `frame`, as if
# the raise came from code whose frame chain is garbage; returns 10 when the
# raise comes back.
    .globl fx_garbage_frame
fx_garbage_frame:
    push ebp
    mov ebp, esp
    push ebx
    push esi
    mov ebx, ebp
    mov eax, [ebp+8]
    mov esi, [ebp+12]
    sub esp, 12
    push eax
    mov ebp, esi
    call RuntimeRaiseException
    mov ebp, ebx
    lea esp, [ebp-8]
    pop esi
    pop ebx
    pop ebp
    mov eax, 10
    ret

# fx_entry(): the routines and variables above, for a test that loads this
# file as an application image.
    .globl fx_entry
fx_entry:
    push ebp
    mov ebp, esp
    mov eax, offset fx_routines
    pop ebp
    ret

fx_code_end:

# fx_call(routine, a1, a2, a3, a4, a5): calls routine(a1, ..., a5) and keeps
# EBX, ESI and EDI for its C++ caller. A catch resumes the handler with the
# registers the raise left, so C++ must not call the fixtures directly.
# The routine is entered with the stack aligned as at any call.
    .text
    .globl fx_call
fx_call:
    push ebp
    mov ebp, esp
    push ebx
    push esi
    push edi
    sub esp, 8
    push dword ptr [ebp+28]
    push dword ptr [ebp+24]
    push dword ptr [ebp+20]
    push dword ptr [ebp+16]
    push dword ptr [ebp+12]
    call dword ptr [ebp+8]
    lea esp, [ebp-12]
    pop edi
    pop esi
    pop ebx
    pop ebp
    ret
    .section .note.GNU-stack,"",@progbits
