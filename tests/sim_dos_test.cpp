// The simulated DOS's date service keeps DOS's calendar: a day the month
// does not have is refused and leaves the date as it was.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/sim/sim_pc.h"

namespace {

TEST(SimDosDate, SetDateTakesOnlyDaysOfTheCalendar) {
  const struct {
    uint16_t year;
    uint8_t month, day;
    bool taken;
  } cases[] = {
      {2024, 2, 29, true},  {2026, 2, 29, false}, {2000, 2, 29, true},  {2100, 2, 28, false},
      {2026, 4, 31, false}, {2026, 12, 31, true}, {1980, 1, 1, true},   {1979, 12, 31, false},
      {2099, 12, 31, true}, {2026, 0, 1, false},  {2026, 13, 1, false}, {2026, 1, 0, false},
  };
  for (const auto& c : cases) {
    sim::SimPc pc;
    pc.SetDate(2026, 12, 20);
    Regs set{};
    set.ah = 0x2B;
    set.cx = c.year;
    set.dh = c.month;
    set.dl = c.day;
    pc.Request(0x21, set);
    Regs get{};
    get.ah = 0x2A;
    pc.Request(0x21, get);
    std::string date = std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day);
    EXPECT_EQ(set.al, c.taken ? 0x00 : 0xFF) << date;
    EXPECT_EQ(get.cx, c.taken ? c.year : 2026) << date;
    EXPECT_EQ(get.dh, c.taken ? c.month : 12) << date;
    EXPECT_EQ(get.dl, c.taken ? c.day : 20) << date;
  }
}

}  // namespace
