#include "base/duration.h"

#include <gtest/gtest.h>

namespace vantors {
namespace {

TEST(Duration, ReadsEachUnitAndRunsOfThem) {
  const std::pair<const char*, std::int64_t> cases[] = {
      {"90s", 90}, {"10m", 600}, {"2h", 7200}, {"1d", 86400}, {"1h30m", 5400}, {"1D2H", 93600}, {"0m5s", 5},
  };
  for (const auto& [text, seconds] : cases) {
    const auto read = ParseDuration(text);
    ASSERT_TRUE(read) << text;
    EXPECT_EQ(*read, seconds) << text;
  }
}

TEST(Duration, RefusesWhatIsNotOne) {
  for (const char* text : {"", "10", "m", "10x", "1.5h", "-5m", "10 m", " 10m", "0s", "0m0s", "3651d", "99999999999999999s"}) {
    EXPECT_FALSE(ParseDuration(text)) << text;
  }
}

TEST(Duration, TextReadsBackAsItself) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {90, "1m30s"}, {3600, "1h"}, {86400, "1d"}, {93784, "1d2h3m4s"}, {0, "0s"}, {59, "59s"},
  };
  for (const auto& [seconds, text] : cases) {
    EXPECT_EQ(DurationText(seconds), text);
    if (seconds > 0) {
      EXPECT_EQ(ParseDuration(DurationText(seconds)), seconds);
    }
  }
}

}  // namespace
}  // namespace vantors
