# void Interrupt(uint8_t vector /* %al */, Regs* r /* %dx */)
#
# The one trampoline for every BIOS and DOS service. The vector is patched
# into the int instruction (a .COM's code is writable; the jump after the
# patch flushes the prefetch queue). All 32-bit registers are saved around
# the call because some BIOSes clobber upper halves.
        .code16
        .section .text.Interrupt,"ax"
        .globl Interrupt
Interrupt:
        movb    %al,.Lint_insn+1
        jmp     .Lpatched
.Lpatched:
        pushal
        push    %ds
        push    %es
        mov     %dx,%bx
        push    %bx                     # the struct, found again after the call
        mov     0(%bx),%ax
        mov     4(%bx),%cx
        mov     6(%bx),%dx
        mov     8(%bx),%si
        mov     10(%bx),%di
        mov     12(%bx),%bp
        mov     16(%bx),%es
        push    14(%bx)
        mov     2(%bx),%bx
        pop     %ds
.Lint_insn:
        int     $0x00
        cld
        pushf
        push    %ds
        push    %bx
        push    %ss
        pop     %ds
        mov     %sp,%bx
        mov     6(%bx),%bx              # stack: bx, ds, flags, struct
        mov     %ax,0(%bx)
        pop     %ax
        mov     %ax,2(%bx)
        pop     %ax
        mov     %ax,14(%bx)
        pop     %ax
        mov     %ax,18(%bx)
        pop     %ax
        mov     %cx,4(%bx)
        mov     %dx,6(%bx)
        mov     %si,8(%bx)
        mov     %di,10(%bx)
        mov     %bp,12(%bx)
        mov     %es,16(%bx)
        pop     %es
        pop     %ds
        popal
        retl
