/*
 * Makes one DOS request per call and unpacks the answering registers by value.
 */
#include "toolkit/dos_clock.h"

#include "platform/platform.h"

DosDate TodayDate() {
  const Regs& r = Request(0x21, 0x2A00);
  return DosDate{r.cx, r.dh, r.dl, r.al};
}

DosTime NowTime() {
  const Regs& r = Request(0x21, 0x2C00);
  return DosTime{r.ch, r.cl, r.dh};
}
