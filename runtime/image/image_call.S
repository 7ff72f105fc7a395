# rt_call_image(routine, a1, a2, a3): calls image code with up to three
# arguments and returns its EAX. A catch inside image code resumes its
# handler with the EBX, ESI and EDI the raise left behind, so every call from
# the runtime's C++ into image code keeps those registers here.
    .intel_syntax noprefix
    .text
    .globl rt_call_image
    .type rt_call_image, @function
rt_call_image:
    push ebp
    mov ebp, esp
    push ebx
    push esi
    push edi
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
    .size rt_call_image, .-rt_call_image
    .section .note.GNU-stack, "", @progbits
