# uint16_t FarPlainStrings(FarPtr from /* %eax: segment, offset above */,
#                          uint16_t count /* %dx */, uint16_t stopAt /* %cx */,
#                          uint16_t longest /* on the stack */)
#
# The strings of an environment that the master environment's store copies
# as they stand, passed over in one call, where a call per string cost a
# few hundred instructions. Each string is first measured with one string
# scan for its zero, within the count, and the room test made on its
# length. Its name is then read up to the first byte that ends it or needs
# a closer look (the zero, a "=", a small letter), looked up in a bit
# table: three instructions a byte with no count to keep, as the zero just
# found stops the loop at the latest. Four instructions a byte of a name in
# all, one a byte of a value and some eighteen a string.
#
# Register use: ES the environment's segment, BX the start of the string
# under way, DI the scan, SI the name, CX the bytes left of `count`, DL the
# name length and DH the first character of `stopAt`, BP `longest`, AH zero
# for the bit test and AL zero for the scan; the start of the walk is kept
# on the stack.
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
        mov     %ax,%di
        pushw   %di
        xchg    %cx,%dx                 # CX the count, DX stopAt
        xor     %ax,%ax
.Lstring:
        mov     %di,%bx
        jcxz    .Lstop
        repne scasb                     # the string's zero
        jne     .Lstop                  # none within the count
        mov     %di,%si
        sub     %bx,%si
        dec     %si                     # the string's length
        jz      .Lstop                  # the empty string that ends the list
        cmp     %bp,%si
        ja      .Lstop
        mov     %bx,%si
.Lname:
        lodsb   %es:(%si),%al
        bt      %ax,.Lstops
        jnc     .Lname
        cmp     $'=',%al
        jne     .Lnoname
        cmpb    %al,%es:-2(%di)
        je      .Lstop                  # a "=" that ends the string
        xor     %al,%al
        cmp     %es:(%bx),%dh
        jne     .Lstring
        lea     -1(%si),%ax
        sub     %bx,%ax                 # the name's length
        cmp     %dl,%al
        jne     .Lother
        test    %ah,%ah
        jz      .Lstop                  # a name that may be the one asked about
.Lother:
        xor     %ax,%ax
        jmp     .Lstring
.Lnoname:
        test    %al,%al                 # a string without "=", this long
        jz      .Lstring
.Lstop:                                 # a small letter before any "="
        popw    %ax
        neg     %ax
        add     %bx,%ax
        movzwl  %ax,%eax
        pop     %es
        pop     %edi
        pop     %esi
        pop     %ebx
        pop     %ebp
        retl
