// The simulated PC put together: the table of its devices, with the
// interrupt vectors and ports each one answers. A new device is a file
// pair of its own and a row here; a new service of a device lives in its
// files.
#include "platform/pc.h"
#include "platform/sim/sim_device.h"
#include "platform/sim/sim_dos.h"
#include "platform/sim/sim_keyboard.h"
#include "platform/sim/sim_mouse.h"
#include "platform/sim/sim_pc.h"
#include "platform/sim/sim_printer.h"
#include "platform/sim/sim_timer.h"
#include "platform/sim/sim_video.h"

namespace sim {

namespace {

template <class D>
std::unique_ptr<Device> Make(SimPc& pc) {
  return std::make_unique<D>(pc);
}

// Where two rows name one port (LPT1 may be put anywhere), the first row
// takes it.
PortRange Ports(uint16_t first, uint16_t count) { return PortRange{first, count}; }
PortRange PortsFromBda(uint16_t bdaOffset, uint16_t count) { return PortRange{0, count, bdaOffset, true}; }

std::vector<std::unique_ptr<Device>> MakeDevices(SimPc& pc) {
  std::vector<std::unique_ptr<Device>> devices;
  for (const DeviceRow& row : DeviceTable()) devices.push_back(row.make(pc));
  return devices;
}

}  // namespace

const std::vector<DeviceRow>& DeviceTable() {
  static const std::vector<DeviceRow> kTable = {
      // int 10h, and the CRT status port the retrace wait reads.
      {Make<SimVideo>, {0x10}, {Ports(video::kCrtStatusPort, 1)}},
      // int 16h; the BIOS ring and flags in the data area.
      {Make<SimKeyboard>, {0x16}, {}},
      // The timer chip's ports and the speaker's gate at 61h.
      {Make<SimTimer>, {}, {Ports(pit::kChannel0, 4), Ports(pit::kSpeakerPort, 1)}},
      // int 17h, print screen (int 05h), and LPT1's data, status and
      // control ports wherever 0040:0008 says they are.
      {Make<SimPrinter>, {0x05, 0x17}, {PortsFromBda(bda::kLpt1Port, lpt::kControlOffset + 1)}},
      // The mouse driver's int 33h.
      {Make<SimMouse>, {0x33}, {}},
      // int 21h (with the file system behind it), and the Ctrl-C vector
      // DOS calls.
      {Make<SimDos>, {0x21, ivt::kCtrlC}, {}},
  };
  return kTable;
}

void Device::Interrupt(uint8_t vector, Regs&) {
  throw Failure("interrupt " + std::to_string(vector) + " is not modelled");
}

uint8_t Device::In(uint16_t) { return 0xFF; }

void Device::Out(uint16_t, uint8_t) {}

SimPc::SimPc(Adapter adapter, int rows)
    : devices_(MakeDevices(*this)),
      video_(&Get<SimVideo>()),
      keyboard_(&Get<SimKeyboard>()),
      timer_(&Get<SimTimer>()),
      printer_(&Get<SimPrinter>()),
      mouse_(&Get<SimMouse>()),
      dos_(&Get<SimDos>()),
      egaFontInfoFollowsRows(video_->egaFontInfoFollowsRows),
      beeps(video_->beeps),
      retraceReads(video_->retraceReads),
      altPrintScreen(video_->altPrintScreen),
      speaker(timer_->speaker),
      printerStatus(printer_->status),
      printerWrites(printer_->writes),
      printScreens(printer_->printScreens),
      dosBreakChecking(dos_->breakChecking),
      mem_(size_t(1) << 20, 0),
      adapter_(adapter) {
  Route();
  // The BIOS found a serial port at boot; no device models it.
  PokeW(bda::kSeg, bda::kCom1Port, 0x03F8);
  for (const auto& d : devices_) d->PowerOn();
  if (rows != 25) SetRows(rows);
  SetDate(2026, 1, 1);
  SetTime(12, 0, 0);
  SetupDos(DosSetup{});
}

}  // namespace sim
