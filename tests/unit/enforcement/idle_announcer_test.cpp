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

// Once a minute on its own timer, for the 32767 minutes (nearly 23 days)
// that take it to the top, where it stays.
TEST(IdleAnnouncer, StopsCountingAtTheTopInsteadOfWrapping) {
  BotRoom<> room;
  room.bot().SetHandle("boss");
  IdleAnnouncer& idle = room.bot().Get<IdleAnnouncer>();
  idle.GoIdle("nap");
  constexpr Micros kMinute = 60'000'000;
  room.loop().PumpUntil(room.Now() + 32766 * kMinute);
  EXPECT_EQ(idle.Minutes(), 32767);
  auto events = room.TakeEvents();
  ASSERT_EQ(events.size(), 32766u);
  EXPECT_EQ(events.front(), IdleLine("00:01"));
  EXPECT_EQ(events.back(), IdleLine("06:06"));
  room.loop().PumpUntil(room.Now() + 2 * kMinute);
  EXPECT_EQ(idle.Minutes(), 32767);
  EXPECT_EQ(room.TakeEvents(), (std::vector<std::string>{IdleLine("06:07"), IdleLine("06:07")}));
  // Back: the count starts over from 0; idle again keeps it.
  idle.Back();
  idle.GoIdle("nap");
  idle.GoIdle("nap");
  room.loop().PumpUntil(room.Now() + kMinute);
  EXPECT_EQ(room.TakeEvents(), std::vector<std::string>{IdleLine("00:00")});
}

}  // namespace
}  // namespace vantors
