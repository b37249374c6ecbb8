// TLVSYS's printer commands: the status byte to the exit codes, the reset
// pulse on LPT1's control port, and the print screen.
#include <gtest/gtest.h>

#include "platform/pc.h"
#include "tests/system_fixture.h"

namespace {

using SystemPrinter = SystemTest;

TEST_F(SystemPrinter, StatusBytesGiveTheExitCodes) {
  struct Case {
    uint8_t status;
    int ready, state;  // PRNREADY's and PRNSTATUS's codes; PRNSCREEN's is the state
  } cases[] = {
      {0x90, 1, 0}, {0xD0, 1, 0},  // acknowledge does not count
      {0x91, 1, 0},                // nor time-out
      {0xB0, 2, 1}, {0x30, 2, 1},  // out of paper
      {0x80, 2, 2}, {0x00, 2, 2},  // not selected
      {0x10, 2, 3},                // busy
      {0x98, 2, 4}, {0xF8, 2, 1},  // I/O error; paper out comes first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    pc.printerStatus = c.status;
    pc.printScreens.clear();
    EXPECT_EQ(Sys("PRNREADY").exitCode, c.ready);
    EXPECT_EQ(Sys("prnstatus").exitCode, c.state);
    pc.Advance(5000);
    uint64_t at = pc.NowUs();
    EXPECT_EQ(Sys("PRNSCREEN").exitCode, c.state);
    if (c.state == 0) {
      ASSERT_EQ(pc.printScreens.size(), 1u);
      EXPECT_EQ(pc.printScreens[0], at);
    } else {
      EXPECT_TRUE(pc.printScreens.empty());
    }
    EXPECT_EQ(Row(1), "");  // nothing shown
    EXPECT_TRUE(pc.printerWrites.empty());
  }
}

TEST_F(SystemPrinter, ResetPulsesTheControlPortOfTheDataAreasLpt1) {
  pc.PokeW(bda::kSeg, bda::kLpt1Port, 0x0278);
  EXPECT_EQ(Sys("PRNRESET").exitCode, 0);
  ASSERT_EQ(pc.printerWrites.size(), 2u);
  EXPECT_EQ(pc.printerWrites[0].port, 0x027A);
  EXPECT_EQ(pc.printerWrites[0].value, 0xE8);
  EXPECT_EQ(pc.printerWrites[1].port, 0x027A);
  EXPECT_EQ(pc.printerWrites[1].value, 0xEC);
  EXPECT_EQ(pc.printerWrites[1].atUs - pc.printerWrites[0].atUs, 2000u);
  EXPECT_EQ(Row(1), "");
}

TEST_F(SystemPrinter, ResetSendsNothingToAPrinterThatIsNotReady) {
  for (uint8_t status : {0x80, 0xB0, 0x10, 0x98}) {
    SCOPED_TRACE(status);
    pc.printerStatus = status;
    EXPECT_EQ(Sys("PRNRESET").exitCode, 0);
    EXPECT_TRUE(pc.printerWrites.empty());
  }
}

// With no port in the data area the BIOS leaves AH as it was (02h, the
// function): not selected, so nothing is reset.
TEST_F(SystemPrinter, NoLpt1PortMeansOffLineAndNoWrites) {
  pc.PokeW(bda::kSeg, bda::kLpt1Port, 0);
  EXPECT_EQ(Sys("PRNSTATUS").exitCode, 2);
  EXPECT_EQ(Sys("PRNRESET").exitCode, 0);
  EXPECT_TRUE(pc.printerWrites.empty());
}

}  // namespace
