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

# uint16_t FarSkipStrings(FarPtr from /* %eax */, uint16_t count /* %dx */,
#                         uint16_t first /* %cx */, uint16_t other /* stack */)
#
# Environment strings from `from` passed over to the first one whose first
# two bytes are the word `first` or `other`, that is the empty string
# ending the list, that has fewer than two bytes of `count` left, or that
# runs past `count`: the bytes before it. Some eleven instructions a string
# and one a byte, where a call per string cost some forty.
        .section .text.FarSkipStrings,"ax"
        .globl FarSkipStrings
FarSkipStrings:
        push    %edi
        push    %esi
        push    %ebx
        push    %ebp
        mov     20(%esp),%bp            # other
        push    %es
        mov     %ax,%es
        shr     $16,%eax
        mov     %ax,%di
        mov     %ax,%bx                 # the walk's start
        mov     %cx,%si                 # first
        mov     %dx,%cx                 # the bytes left
        xor     %al,%al
.Lstring:
        cmp     $2,%cx
        jb      .Lat
        mov     %es:(%di),%dx
        cmp     %dx,%si
        je      .Lat
        cmp     %dx,%bp
        je      .Lat
        test    %dl,%dl
        jz      .Lat                    # the empty string that ends the list
        mov     %di,%dx
        repne scasb
        je      .Lstring
        mov     %dx,%di                 # no zero within the count
.Lat:
        mov     %di,%ax
        sub     %bx,%ax
        movzwl  %ax,%eax
        pop     %es
        pop     %ebp
        pop     %ebx
        pop     %esi
        pop     %edi
        retl
