// The printer commands: LPT1's state as the exit code, its reset, and the
// print screen.
#include "platform/pc.h"
#include "platform/platform.h"
#include "toolkit/bios_printer.h"
#include "toolkit/timing.h"

namespace {

// The state codes a batch file tests with IF ERRORLEVEL.
enum PrinterCode : uint8_t { kReady, kOutOfPaper, kOffLine, kBusy, kIoError };

// Only bits 7, 5, 4 and 3 of the status count; acknowledge and time-out
// do not.
uint8_t PrinterState() {
  uint8_t s = BiosPrinterStatus();
  if ((s & (lpt::kNotBusy | lpt::kOutOfPaper | lpt::kSelected | lpt::kIoError)) == (lpt::kNotBusy | lpt::kSelected))
    return kReady;
  if (s & lpt::kOutOfPaper) return kOutOfPaper;
  if (!(s & lpt::kSelected)) return kOffLine;
  if (!(s & lpt::kNotBusy)) return kBusy;
  return kIoError;
}

bool PrinterReady() { return PrinterState() == kReady; }

// The initialise line held low for about 2 ms, then released. The data
// area's port is taken as it is: a BIOS that reports a ready printer has
// one there.
void PrinterResetPulse() {
  uint16_t control = uint16_t(FarPeekW(bda::kSeg, bda::kLpt1Port) + lpt::kControlOffset);
  PortOut(control, lpt::kControlInit);
  DelayMs(2);
  PortOut(control, lpt::kControlRelease);
}

}  // namespace

void PrnReadyCommand() { EndProgram(PrinterReady() ? 1 : 2); }

void PrnStatusCommand() { EndProgram(PrinterState()); }

// A printer that is not ready is not reset.
void PrnResetCommand() {
  if (PrinterReady()) PrinterResetPulse();
}

// When the printer turns ready between the two requests, nothing is
// printed and the run ends with 0.
void PrnScreenCommand() {
  if (PrinterReady()) {
    BiosPrintScreen();
    return;
  }
  EndProgram(PrinterState());
}
