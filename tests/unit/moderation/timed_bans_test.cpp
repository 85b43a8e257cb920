#include "moderation/timed_bans.h"

#include <gtest/gtest.h>

namespace vantors {
namespace {

// The duration is the last word only when it reads as one and a fragment
// stands before it; a name that merely ends like a duration stays whole.
TEST(TimedArgument, SplitsTheDurationOffOnlyWhenItIsOne) {
  struct Case {
    const char* argument;
    const char* fragment;
    std::int64_t seconds;
  };
  const Case cases[] = {
      {"bo 2h", "bo", 7200},
      {"big bo 1h30m", "big bo", 5400},
      {"bo  10m ", "bo", 600},
      {"bo", "bo", 60},
      {"2h", "2h", 60},            // nothing before it: a fragment
      {"bo 2x", "bo 2x", 60},      // not a duration
      {"bo 0s", "bo 0s", 60},      // zero is no duration
      {"agent 99s", "agent", 99},
  };
  for (const Case& c : cases) {
    const TimedArgument split = SplitTimedArgument(c.argument, 60);
    EXPECT_EQ(split.fragment, c.fragment) << c.argument;
    EXPECT_EQ(split.seconds, c.seconds) << c.argument;
  }
}

}  // namespace
}  // namespace vantors
