// Runs of TLVSCR's interactive commands on the simulated PC, seen as a
// batch file sees them: the master environment, the exit code, the screen
// and the speaker.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sim_fixture.h"

class PromptTest : public SimTest {
 protected:
  explicit PromptTest(sim::Adapter adapter = sim::Adapter::Vga, int rows = 25) : SimTest(adapter, rows) {
    pc.FillScreen('.', 0x07);
    pc.SetCursor(0, 0);
  }

  // Runs TLVSCR with the tail; a run the model had to stop fails the test
  // unless `mayFail`.
  sim::RunResult Run(const std::string& tail, bool mayFail = false) {
    sim::RunResult r = RunScreenProgram(tail);
    if (!mayFail) {
      EXPECT_TRUE(r.failure.empty()) << tail << ": " << r.failure;
    }
    return r;
  }

  // The error tones in the speaker record: each is 834 Hz, then 800 Hz
  // 100 ms later, then off 100 ms after that. Anything else fails the test.
  int Tones() const {
    const std::vector<sim::SpeakerEvent>& s = pc.speaker;
    EXPECT_EQ(s.size() % 3, 0u);
    for (size_t i = 0; i + 2 < s.size(); i += 3) {
      EXPECT_TRUE(s[i].on && s[i].hz == 834) << i;
      EXPECT_TRUE(s[i + 1].on && s[i + 1].hz == 800) << i;
      EXPECT_FALSE(s[i + 2].on) << i;
      EXPECT_EQ(s[i + 1].atUs - s[i].atUs, 100000u) << i;
      EXPECT_EQ(s[i + 2].atUs - s[i + 1].atUs, 100000u) << i;
    }
    return int(s.size() / 3);
  }

  static uint16_t Key(uint8_t scan, char ch = 0) { return uint16_t(scan << 8 | uint8_t(ch)); }
};
