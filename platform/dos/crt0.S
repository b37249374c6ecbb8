# Start-up of every .COM: CPU check, a clean 32-bit stack pointer, .bss
# cleared, then the program's ComMain. Everything up to the CPU check's end
# must run on an 8086, so it uses nothing a 386 added.
        .code16
        .section .text.start,"ax"
        .globl _start
_start:
        pushf
        pop     %ax
        mov     %ax,%cx
        and     $0x0fff,%ax
        push    %ax
        popf
        pushf
        pop     %ax
        and     $0xf000,%ax
        cmp     $0xf000,%ax             # 8086/8088/80186: bits 12-15 stick at 1
        je      .Lold_cpu
        mov     $0x7000,%ax
        push    %ax
        popf
        pushf
        pop     %ax
        test    $0x7000,%ax             # 80286 in real mode: they stick at 0
        jz      .Lold_cpu
        push    %cx
        popf
        cld
        movzwl  %sp,%esp                # DOS leaves the upper half undefined
        mov     $__bss_start,%di
        mov     $__bss_end+3,%cx
        sub     %di,%cx
        shr     $2,%cx
        xor     %eax,%eax
        rep stosl                       # DOS hands over memory uncleared
        calll   ComMain
        mov     $0x4c00,%ax             # ComMain ends the run itself; belt and braces
        int     $0x21

.Lold_cpu:
        push    %cx
        popf
        mov     $.Lold_text,%dx
        mov     $0x09,%ah               # DOS prints up to the dollar sign
        int     $0x21
        mov     $0x4c00,%ax
        int     $0x21

.Lold_text:
        .ascii  "This program requires a 386 or later processor.\r\n$"
