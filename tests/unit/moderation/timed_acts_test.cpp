#include "moderation/timed_acts.h"

#include <gtest/gtest.h>

namespace vantors {
namespace {

TimedAct Ban(std::string name, EpochSeconds until, std::string by = "owner") {
  TimedAct act;
  act.name = std::move(name);
  act.until = until;
  act.by = std::move(by);
  return act;
}

TEST(TimedActs, OneActPerMemberAndTheLaterWins) {
  TimedActs acts;
  acts.Put(Ban("Bobby", 100));
  acts.Put(Ban("Al", 50));
  // The same member as the service compares names: the later act replaces.
  acts.Put(Ban("bob by", 500, "operator Carl"));
  ASSERT_EQ(acts.acts().size(), 2u);
  ASSERT_NE(acts.Find("BOBBY"), nullptr);
  EXPECT_EQ(acts.Find("Bobby")->until, 500);
  EXPECT_EQ(acts.Find("Bobby")->by, "operator Carl");
  EXPECT_EQ(acts.Find("Bob"), nullptr);  // a name that only contains another is not his
  EXPECT_EQ(acts.NextExpiry(), 50);
  EXPECT_EQ(acts.Matching("B").size(), 1u);
  EXPECT_EQ(acts.Matching("a").size(), 1u);  // "Al", ignoring case
}

TEST(TimedActs, ExpiredActsAreTakenSoonestFirstAndOnlyOnce) {
  TimedActs acts;
  acts.Put(Ban("C", 300));
  acts.Put(Ban("A", 100));
  acts.Put(Ban("B", 200));
  const auto version = acts.version();
  EXPECT_TRUE(acts.TakeExpired(99).empty());
  EXPECT_EQ(acts.version(), version);
  const auto due = acts.TakeExpired(200);
  ASSERT_EQ(due.size(), 2u);
  EXPECT_EQ(due[0].name, "A");
  EXPECT_EQ(due[1].name, "B");
  EXPECT_NE(acts.version(), version);
  EXPECT_TRUE(acts.TakeExpired(200).empty());
  EXPECT_FALSE(acts.Remove("A"));
  EXPECT_TRUE(acts.Remove("c"));
  EXPECT_TRUE(acts.empty());
  EXPECT_FALSE(acts.NextExpiry());
}

TEST(TimedActs, RecordsRoundTripAndBadOnesAreCounted) {
  TimedActs acts;
  TimedAct mute = Ban("Zoë", 1798192800, "strikes");
  mute.why = ".warn zo spam\tagain";
  mute.ignored_by_bot = true;
  TimedAct raid = Ban("raider07", 1798196400, "raid guard");
  raid.quiet = true;
  acts.Put(Ban("Bobby", 1798196400));
  acts.Put(mute);
  acts.Put(raid);
  std::vector<Record> records = acts.ToRecords();
  EXPECT_EQ(records[1][1], "2026-12-25T10:00:00Z");
  records.push_back({"", "2026-12-25T10:00:00Z"});
  records.push_back({"Eve", "tomorrow"});
  records.push_back({"Solo"});
  std::size_t unreadable = 0;
  const TimedActs read = TimedActs::FromRecords(records, &unreadable);
  EXPECT_EQ(read.acts(), acts.acts());
  EXPECT_EQ(unreadable, 3u);
  // Written back as they were, after the acts: the next save loses none.
  EXPECT_EQ(read.ToRecords(), records);
}

}  // namespace
}  // namespace vantors
