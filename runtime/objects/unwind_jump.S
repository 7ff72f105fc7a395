# rt_unwind_jump(frame, handler): continue at a catch handler with EBP set to
# its function's frame. The handler sets its own stack pointer from EBP.
    .text
    .globl rt_unwind_jump
    .type rt_unwind_jump, @function
rt_unwind_jump:
    movl 8(%esp), %eax
    movl 4(%esp), %ebp
    cld
    jmp *%eax
    .size rt_unwind_jump, .-rt_unwind_jump
    .section .note.GNU-stack,"",@progbits
