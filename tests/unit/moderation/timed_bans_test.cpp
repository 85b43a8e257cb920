#include "moderation/timed_bans.h"

#include <gtest/gtest.h>

namespace vantors {
namespace {

// The duration is the last word only when it reads as one and a fragment
// stands before it; a name that merely ends like a duration stays whole,
// and a word written as a duration that reads as none is set apart.
TEST(TimedArgument, SplitsTheDurationOffOnlyWhenItIsOne) {
  struct Case {
    const char* argument;
    const char* fragment;
    std::int64_t seconds;
    const char* bad_duration = "";
  };
  const Case cases[] = {
      {"bo 2h", "bo", 7200},
      {"big bo 1h30m", "big bo", 5400},
      {"bo  10m ", "bo", 600},
      {"bo", "bo", 60},
      {"2h", "2h", 60},            // nothing before it: a fragment
      {"bo 2x", "bo 2x", 60},      // not a duration
      {"agent 99s", "agent", 99},
      // Written as a duration but none: kept apart, for the command to refuse.
      {"bo 0s", "bo", 60, "0s"},
      {"bo -5m", "bo", 60, "-5m"},
      {"bo +1h", "bo", 60, "+1h"},
      {"bo 99999d", "bo", 60, "99999d"},
      {"0s", "0s", 60},            // nothing before it: a fragment
      {"bo abc", "bo abc", 60},    // may be a name
      {"bo 5", "bo 5", 60},        // no unit: may be a name
      {"bo -", "bo -", 60},
  };
  for (const Case& c : cases) {
    const TimedArgument split = SplitTimedArgument(c.argument, 60);
    EXPECT_EQ(split.fragment, c.fragment) << c.argument;
    EXPECT_EQ(split.seconds, c.seconds) << c.argument;
    EXPECT_EQ(split.bad_duration, c.bad_duration) << c.argument;
  }
}

}  // namespace
}  // namespace vantors
