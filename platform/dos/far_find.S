# uint16_t FarFind(FarPtr from /* %eax: segment, offset above */,
#                  uint16_t count /* %dx */, uint8_t value /* %cl */)
# uint16_t FarFindWord(FarPtr from, uint16_t count, uint16_t value /* %cx */)
#
# One string scan each. They run for every string of an environment, so
# they are kept to the few instructions a scan needs. After the scan CX
# counts the items behind the one that stopped it, and the zero flag tells
# a match from a scan that ran out; a scan of no items is not made, as it
# would leave the flag as it was.
        .code16
        .section .text.FarFind,"ax"
        .globl FarFind
        .globl FarFindWord
FarFind:
        push    %edi
        push    %es
        mov     %ax,%es
        shr     $16,%eax
        mov     %ax,%di
        mov     %cl,%al
        mov     %dx,%cx
        jcxz    .Ldone
        repne scasb
        jmp     .Lcount
FarFindWord:
        push    %edi
        push    %es
        mov     %ax,%es
        shr     $16,%eax
        mov     %ax,%di
        mov     %cx,%ax
        mov     %dx,%cx
        jcxz    .Ldone
        repne scasw
.Lcount:
        jne     .Ldone
        inc     %cx                     # the match itself
        sub     %cx,%dx
.Ldone:
        movzwl  %dx,%eax
        pop     %es
        pop     %edi
        retl
