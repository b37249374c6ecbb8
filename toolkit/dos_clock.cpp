#include "toolkit/dos_clock.h"

#include "platform/platform.h"

DosDate TodayDate() {
  Regs r;
  InitRegs(r);
  r.ah = 0x2A;
  Interrupt(0x21, r);
  return DosDate{r.cx, r.dh, r.dl, r.al};
}

DosTime NowTime() {
  Regs r;
  InitRegs(r);
  r.ah = 0x2C;
  Interrupt(0x21, r);
  return DosTime{r.ch, r.cl, r.dh};
}
