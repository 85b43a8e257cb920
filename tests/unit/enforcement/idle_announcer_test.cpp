// The idle announcer: the clock text of a minute count, and the top of the
// count, which a scenario cannot reach.
#include <gtest/gtest.h>

#include "enforcement/idle_announcer.h"
#include "tests/support/bot_room.h"

namespace vantors {
namespace {

struct ClockCase {
  int minutes;
  const char* text;
};

class IdleClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(IdleClock, ShowsHoursWithinSixtyAndMinutes) {
  EXPECT_EQ(IdleClockText(static_cast<std::int16_t>(GetParam().minutes)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(EveryRange, IdleClock,
                         ::testing::Values(ClockCase{0, "00:00"}, ClockCase{1, "00:01"}, ClockCase{5, "00:05"},
                                           ClockCase{59, "00:59"}, ClockCase{60, "01:00"}, ClockCase{61, "01:01"},
                                           ClockCase{135, "02:15"}, ClockCase{600, "10:00"},
                                           ClockCase{3599, "59:59"}, ClockCase{3600, "00:00"},
                                           ClockCase{3661, "01:01"}, ClockCase{32767, "06:07"},
                                           ClockCase{-1, "00:00"}, ClockCase{-32768, "00:00"}));

using test_support::BotRoom;

std::string IdleLine(const std::string& clock) {
  return "say: <u><font color=#666666><u>boss</u><font color=#000001> is idle, - <font color=#666666><b>" + clock +
         "<font color=#000001></b> - rsn: <u><font color=#666666>nap<font color=#000000></u>.";
}

TEST(IdleAnnouncer, StopsCountingAtTheTopInsteadOfWrapping) {
  BotRoom<> room;
  Form1State& f1 = room.bot().state().form1;
  f1.lblHandle = "boss";
  f1.lblRsn = "nap";
  f1.lblMins = "32766";
  IdleTick(room.bot());
  EXPECT_EQ(f1.lblMins, "32767");
  IdleTick(room.bot());
  EXPECT_EQ(f1.lblMins, "32767");
  IdleTick(room.bot());
  EXPECT_EQ(f1.lblMins, "32767");
  EXPECT_EQ(room.TakeEvents(), (std::vector<std::string>{IdleLine("06:06"), IdleLine("06:07"), IdleLine("06:07")}));
}

}  // namespace
}  // namespace vantors
