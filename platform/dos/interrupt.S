# void Interrupt(uint8_t vector /* %al */, Regs* r /* %dx */)
#
# The one trampoline for every BIOS and DOS service. The carry goes in
# set, as the register image presets it: a service that reports failure
# only by leaving it alone then reads as failed. The vector is patched
# into the int instruction (a .COM's code is writable; the jump after the
# patch flushes the prefetch queue). All 32-bit registers are saved around
# the call because some BIOSes clobber upper halves. The answer is stored
# through CS, which is the program's own segment whatever DS the service
# hands back, and the struct's address is kept beside the code for the
# same reason: a run makes a dozen of these calls, each worth a few
# instructions less.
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
        mov     %bx,.Lregs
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
        stc                             # as every request presets it
.Lint_insn:
        int     $0x00
        push    %bx
        mov     %cs:.Lregs,%bx
        mov     %ax,%cs:0(%bx)
        popw    %cs:2(%bx)
        mov     %cx,%cs:4(%bx)
        mov     %dx,%cs:6(%bx)
        mov     %si,%cs:8(%bx)
        mov     %di,%cs:10(%bx)
        mov     %bp,%cs:12(%bx)
        mov     %ds,%cs:14(%bx)
        mov     %es,%cs:16(%bx)
        pushf
        popw    %cs:18(%bx)
        cld
        pop     %es
        pop     %ds
        popal
        retl

        .section .bss.Interrupt,"aw",@nobits
.Lregs: .word   0
