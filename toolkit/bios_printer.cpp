#include "toolkit/bios_printer.h"

#include "platform/platform.h"

uint8_t BiosPrinterStatus() {
  Regs r;
  InitRegs(r);
  r.ah = 0x02;
  r.dx = 0;
  Interrupt(0x17, r);
  return r.ah;
}

void BiosPrintScreen() {
  Regs r;
  InitRegs(r);
  Interrupt(0x05, r);
}
