# rt_unwind_jump(frame, handler): continue at a catch handler with EBP set to
# its function's frame. The handler sets its own stack pointer from EBP.
#
# Every frame between this one and the handler's is abandoned without
# returning. In an AddressSanitizer build their poisoned red zones would stay
# behind and trip the next calls that reuse that stack, so the sanitizer is
# told first (__asan_handle_no_return unpoisons the stack below the live
# frames). The reference is weak: without the sanitizer it is zero.
    .text
    .weak __asan_handle_no_return
    .globl rt_unwind_jump
    .type rt_unwind_jump, @function
rt_unwind_jump:
    movl $__asan_handle_no_return, %eax
    testl %eax, %eax
    jz 1f
    subl $12, %esp
    call *%eax
    addl $12, %esp
1:  movl 8(%esp), %eax
    movl 4(%esp), %ebp
    cld
    jmp *%eax
    .size rt_unwind_jump, .-rt_unwind_jump
    .section .note.GNU-stack,"",@progbits
