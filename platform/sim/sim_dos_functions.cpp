// The simulated DOS's int 21h: a table of the functions it answers itself,
// the file system's functions behind it, and the Ctrl-C vector. A new DOS
// function is a row here and its handler.
#include "platform/pc.h"
#include "platform/sim/sim_dos.h"
#include "platform/sim/sim_fs.h"

namespace sim {

const SimDos::Function SimDos::kFunctions[] = {
    {0x0A, &SimDos::BufferedInput}, {0x2E, &SimDos::SetVerify}, {0x54, &SimDos::GetVerify},
    {0x66, &SimDos::CodePage},      {0x25, &SimDos::SetVector},  {0x2A, &SimDos::GetDate},   {0x2B, &SimDos::SetDate},
    {0x2C, &SimDos::GetTime},    {0x2D, &SimDos::SetTime},   {0x30, &SimDos::Version},
    {0x33, &SimDos::BreakCheck}, {0x35, &SimDos::GetVector}, {0x4C, &SimDos::Exit},
};

SimDos::SimDos(SimPc& pc) : Device(pc), fs_(new SimFs) {}

SimDos::~SimDos() = default;

void SimDos::Interrupt(uint8_t vector, Regs& r) {
  if (vector == ivt::kCtrlC) {
    // The program's own handler ends the run with 255, as the DOS build's
    // does; DOS's default handler is not modelled.
    if (!pc_.VectorLeadsTo(ivt::kCtrlC, kCtrlCHandlerOffset)) throw Failure("int 23h without the program's handler");
    ::EndProgram(255);
  }
  for (const Function& f : kFunctions) {
    if (f.ah == r.ah) return (this->*f.serve)(r);
  }
  if (fs_->Handle(pc_, r)) return;
  throw Failure("DOS function " + std::to_string(r.ah) + " is not modelled");
}

void SimDos::SetVector(Regs& r) {
  pc_.PokeW(ivt::kSeg, uint16_t(r.al * 4), r.dx);
  pc_.PokeW(ivt::kSeg, uint16_t(r.al * 4 + 2), r.ds);
}

void SimDos::GetVector(Regs& r) {
  r.bx = pc_.PeekW(ivt::kSeg, uint16_t(r.al * 4));
  r.es = pc_.PeekW(ivt::kSeg, uint16_t(r.al * 4 + 2));
}

void SimDos::GetDate(Regs& r) {
  int year, month, day;
  pc_.Date(year, month, day);
  r.cx = uint16_t(year);
  r.dh = uint8_t(month);
  r.dl = uint8_t(day);
  r.al = uint8_t(pc_.Weekday());
}

void SimDos::SetDate(Regs& r) {
  if (!IsDosDate(r.cx, r.dh, r.dl)) {
    r.al = 0xFF;
    return;
  }
  pc_.SetDate(r.cx, r.dh, r.dl);
  r.al = 0;
}

// DOS reads its time from the BIOS ticks, as DOSBox does.
void SimDos::GetTime(Regs& r) {
  uint64_t ticks =
      uint64_t(pc_.PeekW(bda::kSeg, bda::kTicks)) | (uint64_t(pc_.PeekW(bda::kSeg, bda::kTicks + 2)) << 16);
  uint64_t cs = ticks * 8640000ull / ticks::kPerDay;
  r.ch = uint8_t(cs / 360000);
  r.cl = uint8_t(cs / 6000 % 60);
  r.dh = uint8_t(cs / 100 % 60);
  r.dl = uint8_t(cs % 100);
}

void SimDos::SetTime(Regs& r) {
  if (r.ch > 23 || r.cl > 59 || r.dh > 59) {
    r.al = 0xFF;
    return;
  }
  pc_.SetTime(r.ch, r.cl, r.dh);
  r.al = 0;
}

void SimDos::Version(Regs& r) {
  r.al = setup_.versionMajor;
  r.ah = setup_.versionMinor;
  r.bx = 0;
  r.cx = 0;
}

// DOS's Ctrl-C checking: 00h reads it into DL, 01h sets it from DL.
void SimDos::BreakCheck(Regs& r) {
  if (r.al == 0x00) {
    r.dl = breakChecking ? 1 : 0;
  } else if (r.al == 0x01) {
    breakChecking = r.dl != 0;
  } else {
    r.al = 0xFF;
  }
}

void SimDos::Exit(Regs& r) { Terminate(r.al); }

}  // namespace sim
