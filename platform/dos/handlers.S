# Interrupt handlers the run installs: Ctrl-Break (1Bh) raises a flag the
# console looks at, Ctrl-C (23h) ends the run with exit code 255, and a
# critical error (24h) fails the request at once instead of asking the user.
        .code16
        .section .text.handlers,"ax"

        .globl BreakHandler
BreakHandler:
        movb    $1,%cs:BreakFlag
        iret

        .globl CriticalErrorHandler
CriticalErrorHandler:
        mov     $3,%al                  # fail the request
        iret

        .globl CtrlCHandler
CtrlCHandler:
        mov     %cs,%ax                 # DOS calls this on the program's stack
        mov     %ax,%ds
        mov     %ax,%es
        movzwl  %sp,%esp
        cld
        mov     $255,%eax
        calll   EndProgram

# Where the shared start-up points 23h, 24h and 1Bh (platform/handlers.h).
        .section .rodata.RuntimeHandlers,"a"
        .globl RuntimeHandlers
RuntimeHandlers:
        .word   CtrlCHandler, CriticalErrorHandler, BreakHandler

        .section .bss.BreakFlag,"aw",@nobits
        .globl BreakFlag
BreakFlag:
        .byte   0
