// The journal's time outside the real program: the loop's clock counted
// from a fixed epoch, and its text.
#include "core/local_time.h"

#include <gtest/gtest.h>

namespace vantors {
namespace {

TEST(JournalTime, CountsFromAFixedEpoch) {
  struct Case {
    Micros elapsed;
    const char* text;
  };
  for (const Case& c : {Case{0, "2000-01-01 00:00:00.000"}, Case{500'999, "2000-01-01 00:00:00.500"},
                        Case{61'010'000, "2000-01-01 00:01:01.010"},
                        Case{(31LL * 86400 + 28 * 86400 + 3600) * 1'000'000, "2000-02-29 01:00:00.000"},
                        Case{366LL * 86400 * 1'000'000, "2001-01-01 00:00:00.000"}}) {
    EXPECT_EQ(LocalTimeText(EpochTime(c.elapsed)), c.text) << c.elapsed;
  }
}

}  // namespace
}  // namespace vantors
