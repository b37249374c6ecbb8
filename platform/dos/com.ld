/* Tiny model: one 64 KiB segment, code at 100h after the PSP. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

SECTIONS
{
  . = 0x100;
  .text : {
    KEEP(*(.text.start))
    *(.text .text.*)
  }
  .rodata : { *(.rodata .rodata.*) }
  .data : { *(.data .data.*) }
  .init_array : { *(.init_array .init_array.* .ctors .ctors.*) }
  __image_end = .;
  .bss (NOLOAD) : {
    __bss_start = .;
    *(.bss .bss.*) *(COMMON)
    __bss_end = .;
  }
  /* Buffers that are always filled before they are read: not cleared. */
  .noinit (NOLOAD) : { *(.noinit .noinit.*) }
  __noinit_end = .;
  /DISCARD/ : { *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) *(.fini_array*) }
}

ASSERT(SIZEOF(.init_array) == 0, "the core must not have global constructors")
/* Leave at least 8 KiB of stack below SP=FFFEh; the heap ends there too. */
__stack_floor = 0xE000;
ASSERT(__noinit_end < __stack_floor, "image and data too large for the tiny model")
