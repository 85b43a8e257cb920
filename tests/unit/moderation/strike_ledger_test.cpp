#include "moderation/strike_ledger.h"

#include <gtest/gtest.h>

namespace vantors {
namespace {

constexpr EpochSeconds kHour = 3600;

TEST(StrikeLedger, StrikesCountWithinTheWindowAndFade) {
  StrikeLedger ledger(3, 24 * kHour);
  EXPECT_EQ(ledger.Add({"Bobby", 0, "owner", "spam"}), 1);
  EXPECT_EQ(ledger.Add({"Al", 1 * kHour, "owner", ""}), 1);
  EXPECT_EQ(ledger.Add({"bobby", 2 * kHour, "owner", "again"}), 2);  // the same member
  EXPECT_EQ(ledger.Count("BOBBY", 23 * kHour), 2);
  // At 24 h the first strike is a whole window old and fades.
  EXPECT_EQ(ledger.Count("Bobby", 24 * kHour), 1);
  EXPECT_EQ(ledger.Add({"Bobby", 25 * kHour, "auto-ejector", "phrase: spam"}), 2);
  const auto of = ledger.Of("Bobby", 25 * kHour);
  ASSERT_EQ(of.size(), 2u);
  EXPECT_EQ(of[0].why, "again");
  EXPECT_EQ(of[1].by, "auto-ejector");
  EXPECT_EQ(ledger.Count("Bob", 25 * kHour), 0);  // a name that contains another is not his
}

TEST(StrikeLedger, PardonAndTakeBack) {
  StrikeLedger ledger(3, 24 * kHour);
  ledger.Add({"Bobby", 0, "owner", "one"});
  ledger.Add({"Bobby", 10, "owner", "two"});
  ledger.Add({"Al", 20, "owner", ""});
  EXPECT_TRUE(ledger.TakeBackLast("bobby"));
  ASSERT_EQ(ledger.Of("Bobby", 30).size(), 1u);
  EXPECT_EQ(ledger.Of("Bobby", 30)[0].why, "one");
  EXPECT_EQ(ledger.Pardon("Bobby"), 1);
  EXPECT_EQ(ledger.Pardon("Bobby"), 0);
  EXPECT_FALSE(ledger.TakeBackLast("Bobby"));
  EXPECT_EQ(ledger.Count("Al", 30), 1);
}

TEST(StrikeLedger, RecordsRoundTrip) {
  StrikeLedger ledger(3, 24 * kHour);
  ledger.Add({"Bobby", 1798192800, "owner", "spam"});
  ledger.Add({"Al", 1798192900, "flood guard", "flood: 6 lines in 0.4 s"});
  std::vector<Record> records = ledger.ToRecords();
  records.push_back({"Eve"});
  StrikeLedger read(3, 24 * kHour);
  std::size_t unreadable = 0;
  read.LoadRecords(records, &unreadable);
  EXPECT_EQ(read.strikes(), ledger.strikes());
  EXPECT_EQ(unreadable, 1u);
  // Written back as it was, after the strikes: the next save loses it not.
  EXPECT_EQ(read.ToRecords(), records);
}

}  // namespace
}  // namespace vantors
