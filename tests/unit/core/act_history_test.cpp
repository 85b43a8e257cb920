#include "core/act_history.h"

#include <gtest/gtest.h>

namespace vantors {
namespace {

PastAct Eject(std::string target, EpochSeconds at) {
  PastAct act;
  act.at = at;
  act.target = std::move(target);
  act.actor = "owner";
  return act;
}

TEST(ActHistory, TakesTheNewestFirstAndEachOnce) {
  ActHistory history;
  for (int i = 0; i < 3; ++i) history.Record(Eject("m" + std::to_string(i), 100 + i));
  for (const char* expected : {"m2", "m1", "m0"}) {
    const auto taken = history.TakeLast(200);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->target, expected);
  }
  EXPECT_FALSE(history.TakeLast(200));
}

TEST(ActHistory, KeepsTheLastHundredActs) {
  ActHistory history;
  for (int i = 0; i < 150; ++i) history.Record(Eject("m" + std::to_string(i), 1000));
  EXPECT_EQ(history.size(), ActHistory::kBound);
  std::string oldest;
  while (const auto taken = history.TakeLast(1000)) oldest = taken->target;
  EXPECT_EQ(oldest, "m50");
}

// An act exactly ten minutes old is out of reach, and so is every act
// before it.
TEST(ActHistory, NeverTakesAnActOlderThanTenMinutes) {
  struct Case {
    EpochSeconds age;
    bool taken;
  };
  for (const Case c : {Case{0, true}, Case{599, true}, Case{600, false}, Case{3600, false}}) {
    ActHistory history;
    history.Record(Eject("old", 1000 - 3600));
    history.Record(Eject("m", 1000 - c.age));
    EXPECT_EQ(history.TakeLast(1000).has_value(), c.taken) << c.age;
    EXPECT_FALSE(history.TakeLast(1000)) << c.age;
  }
}

TEST(ActHistory, MarksTheActsOfOneMemberAndKindReversed) {
  ActHistory history;
  history.Record(Eject("Bob By", 10));
  PastAct ignore = Eject("Bob By", 11);
  ignore.kind = PastActKind::Ignore;
  history.Record(ignore);
  history.Record(Eject("Bobby2", 12));
  history.MarkReversed(PastActKind::Eject, "bobby");
  EXPECT_FALSE(history.TakeLast(20)->reversed);  // "Bobby2" only contains the name
  EXPECT_FALSE(history.TakeLast(20)->reversed);  // the ignore is another kind
  EXPECT_TRUE(history.TakeLast(20)->reversed);
}

}  // namespace
}  // namespace vantors
