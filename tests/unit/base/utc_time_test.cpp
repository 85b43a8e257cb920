#include "base/utc_time.h"

#include <gtest/gtest.h>

namespace vantors {
namespace {

TEST(UtcTime, KnownInstantsBothWays) {
  const std::pair<EpochSeconds, const char*> cases[] = {
      {0, "1970-01-01T00:00:00Z"},
      {946684800, "2000-01-01T00:00:00Z"},
      {951782400, "2000-02-29T00:00:00Z"},  // a leap day of a year divisible by 400
      {1798192800, "2026-12-25T10:00:00Z"},
      {4107542399, "2100-02-28T23:59:59Z"},  // 2100 is no leap year: March follows
  };
  for (const auto& [seconds, text] : cases) {
    EXPECT_EQ(UtcText(seconds), text);
    EXPECT_EQ(ParseUtcText(text), seconds) << text;
  }
  EXPECT_EQ(EpochOf(2000, 1, 1, 0, 0, 0), 946684800);
}

TEST(UtcTime, RefusesWhatIsNotSuchATime) {
  for (const char* text : {"", "2026-12-25 10:00:00", "2026-12-25T10:00:00", "2026-13-01T00:00:00Z",
                           "2026-02-30T00:00:00Z", "2100-02-29T00:00:00Z", "2026-12-25T24:00:00Z",
                           "2026-12-25T10:60:00Z", "20x6-12-25T10:00:00Z"}) {
    EXPECT_FALSE(ParseUtcText(text)) << text;
  }
}

}  // namespace
}  // namespace vantors
