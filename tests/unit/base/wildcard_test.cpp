#include "base/wildcard.h"

#include <gtest/gtest.h>

namespace vantors {
namespace {

TEST(Wildcard, StarIsAnyRun) {
  EXPECT_TRUE(WildcardMatch(".deop ", ".deop *"));
  EXPECT_TRUE(WildcardMatch(".deop a b c", ".deop *"));
  EXPECT_FALSE(WildcardMatch(".deopx", ".deop *"));
  EXPECT_TRUE(WildcardMatch("abc", "a*c"));
  EXPECT_FALSE(WildcardMatch("abcd", "a*c"));
  EXPECT_TRUE(WildcardMatch("", "*"));
}

}  // namespace
}  // namespace vantors
