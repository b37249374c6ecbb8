# uint16_t FarPlainStrings(FarPtr from /* %eax: segment, offset above */,
#                          uint16_t count /* %dx */, uint16_t stopAt /* %cx */,
#                          uint16_t longest /* on the stack */)
#
# The strings of an environment that the master environment's store copies
# as they stand, passed over in one call: four instructions a byte of a
# name, one a byte of a value and some twenty a string, where a call per
# string cost a few hundred. A byte of a name is looked up in a bit table
# of the bytes that end a name or need a closer look (a zero, "=", a small
# letter); a value's end is one string scan.
#
# Register use: ES the environment's segment, SI the next byte, DI the
# start of the string under way, CX the bytes left of `count`, DL the name
# length and DH the first character of `stopAt`, BP `longest`, AH zero for
# the bit test, BX a length; the start of the walk is kept on the stack.
        .code16
        .section .rodata.FarPlainStrings,"a"
.Lstops:                                # bit n set: byte n ends a name
        .long   0x00000001, 0x20000000, 0x00000000, 0x07FFFFFE
        .long   0, 0, 0, 0

        .section .text.FarPlainStrings,"ax"
        .globl FarPlainStrings
FarPlainStrings:
        push    %ebp
        push    %ebx
        push    %esi
        push    %edi
        mov     20(%esp),%bp            # longest
        push    %es
        mov     %ax,%es
        shr     $16,%eax
        mov     %ax,%si
        pushw   %si
        xchg    %cx,%dx                 # CX the count, DX stopAt
        xor     %ax,%ax
.Lstring:
        mov     %si,%di
        jcxz    .Lstop
.Lname:
        lodsb   %es:(%si),%al
        bt      %ax,.Lstops
        jc      .Lend
        loop    .Lname
        jmp     .Lstop                  # the count ran out inside a name
.Lend:
        dec     %cx
        lea     -1(%si),%bx
        sub     %di,%bx                 # where the name ends
        cmp     $'=',%al
        je      .Lvalue
        test    %al,%al
        jnz     .Lstop                  # a small letter before any "="
        test    %bx,%bx                 # a string without "=", this long
        jz      .Lstop                  # the empty string that ends the list
        cmp     %bp,%bx
        ja      .Lstop
        jmp     .Lstring
.Lvalue:
        cmp     %dl,%bl
        jne     .Lscan
        test    %bh,%bh
        jnz     .Lscan
        cmp     %es:(%di),%dh
        je      .Lstop                  # a name that may be the one asked about
.Lscan:
        jcxz    .Lstop
        xchg    %si,%di                 # DI scans, SI keeps the start
        xor     %al,%al
        repne scasb
        xchg    %si,%di
        jne     .Lstop                  # no zero within the count
        cmpb    $'=',%es:-2(%si)
        je      .Lstop                  # a "=" that ends the string
        lea     -1(%si),%bx
        sub     %di,%bx                 # the string's length
        cmp     %bp,%bx
        jbe     .Lstring
.Lstop:
        popw    %bx
        mov     %di,%ax
        sub     %bx,%ax
        movzwl  %ax,%eax
        pop     %es
        pop     %edi
        pop     %esi
        pop     %ebx
        pop     %ebp
        retl
