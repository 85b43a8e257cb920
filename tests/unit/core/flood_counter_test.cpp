// The flood guard's counting: which line of which member trips it, with the
// figures it reports, and a memory that stays bounded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/flood_counter.h"

namespace vantors {
namespace {

constexpr Micros kSecond = 1'000'000;

struct Said {
  const char* sender;
  const char* text;
  double at;  // seconds
};

struct FloodCase {
  const char* name;
  FloodLimits limits;
  std::vector<Said> lines;
  std::vector<int> tripped_at;  // indexes of the lines that trip the guard
};

class FloodCounting : public ::testing::TestWithParam<FloodCase> {};

TEST_P(FloodCounting, TripsOnTheLineThatGoesOverALimit) {
  const FloodCase& c = GetParam();
  FloodCounter counter;
  std::vector<int> tripped;
  for (std::size_t i = 0; i < c.lines.size(); ++i) {
    const Said& s = c.lines[i];
    if (counter.Count(c.limits, s.sender, s.text, static_cast<Micros>(s.at * kSecond))) {
      tripped.push_back(static_cast<int>(i));
    }
  }
  EXPECT_EQ(tripped, c.tripped_at);
}

const FloodLimits kFiveInTen{5, 10 * kSecond, 0};
const FloodLimits kThreeSame{0, 0, 3};

INSTANTIATE_TEST_SUITE_P(
    Rooms, FloodCounting,
    ::testing::Values(
        FloodCase{"AtTheLimit", kFiveInTen, {{"bob", "a", 0}, {"bob", "b", 0.1}, {"bob", "c", 0.2}, {"bob", "d", 0.3}, {"bob", "e", 0.4}}, {}},
        FloodCase{"OneOverTheLimit",
                  kFiveInTen,
                  {{"bob", "a", 0}, {"bob", "b", 0.1}, {"bob", "c", 0.2}, {"bob", "d", 0.3}, {"bob", "e", 0.4},
                   {"bob", "f", 0.5}},
                  {5}},
        // The first line is ten seconds old when the sixth comes: it no
        // longer counts.
        FloodCase{"SpreadOverTheWindow",
                  kFiveInTen,
                  {{"bob", "a", 0}, {"bob", "b", 2}, {"bob", "c", 4}, {"bob", "d", 6}, {"bob", "e", 8},
                   {"bob", "f", 10}, {"bob", "g", 10.5}},
                  {6}},
        FloodCase{"TwoMembersCountApart",
                  kFiveInTen,
                  {{"bob", "a", 0}, {"sue", "a", 0}, {"bob", "b", 0}, {"sue", "b", 0}, {"bob", "c", 0},
                   {"sue", "c", 0}, {"bob", "d", 0}, {"sue", "d", 0}, {"bob", "e", 0}, {"sue", "e", 0}},
                  {}},
        FloodCase{"OneNameInAnyCaseAndSpacing",
                  kFiveInTen,
                  {{"Bob Smith", "a", 0}, {"bobsmith", "b", 0}, {"BOB SMITH", "c", 0}, {"Bob  Smith", "d", 0},
                   {"bob smith", "e", 0}, {"BobSmith", "f", 0}},
                  {5}},
        FloodCase{"CountStartsOverAfterATrip",
                  FloodLimits{2, 10 * kSecond, 0},
                  {{"bob", "a", 0}, {"bob", "b", 0}, {"bob", "c", 0}, {"bob", "d", 0}, {"bob", "e", 0},
                   {"bob", "f", 0}},
                  {2, 5}},
        FloodCase{"SameLineInAnyCase", kThreeSame, {{"bob", "buy", 0}, {"bob", "BUY", 1}, {"bob", "Buy", 2}}, {2}},
        FloodCase{"AnotherLineBreaksTheRow",
                  kThreeSame,
                  {{"bob", "buy", 0}, {"bob", "buy", 1}, {"bob", "hi", 2}, {"bob", "buy", 3}, {"bob", "buy", 4},
                   {"bob", "buy", 5}},
                  {5}},
        // Only the member's own lines make a row: others may speak between.
        FloodCase{"OthersBetweenDoNotBreakTheRow",
                  kThreeSame,
                  {{"bob", "buy", 0}, {"sue", "no", 1}, {"bob", "buy", 2}, {"sue", "stop", 3}, {"bob", "buy", 4}},
                  {4}},
        FloodCase{"BothLimitsTheFirstThatTrips",
                  FloodLimits{3, 10 * kSecond, 2},
                  {{"bob", "a", 0}, {"bob", "b", 0}, {"bob", "b", 0}, {"bob", "c", 0}, {"bob", "d", 0},
                   {"bob", "e", 0}, {"bob", "f", 0}},
                  {2, 6}},
        FloodCase{"NoLimits", FloodLimits{}, {{"bob", "a", 0}, {"bob", "a", 0}, {"bob", "a", 0}}, {}}),
    [](const ::testing::TestParamInfo<FloodCase>& param) { return std::string(param.param.name); });

TEST(FloodTrips, SayWhatTrippedWithTheFigures) {
  FloodCounter counter;
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(counter.Count(kFiveInTen, "bob", std::to_string(i), i * kSecond / 10));
  const auto lines = counter.Count(kFiveInTen, "bob", "x", kSecond / 2);
  ASSERT_TRUE(lines);
  EXPECT_EQ(lines->kind, FloodTrip::Kind::Lines);
  EXPECT_EQ(lines->count, 6);
  EXPECT_EQ(lines->span, kSecond / 2);
  counter.Count(kThreeSame, "sue", "buy", 0);
  counter.Count(kThreeSame, "sue", "buy", 0);
  const auto same = counter.Count(kThreeSame, "sue", "buy", 0);
  ASSERT_TRUE(same);
  EXPECT_EQ(same->kind, FloodTrip::Kind::Repeats);
  EXPECT_EQ(same->count, 3);
}

TEST(FloodMemory, StaysBoundedAndKeepsWhoIsBeingActedOn) {
  FloodCounter counter;
  counter.Count(kFiveInTen, "flooder", "x", 0);
  counter.SetBusy("Flooder", true);
  for (int i = 0; i < 2000; ++i) counter.Count(kFiveInTen, "guest" + std::to_string(i), "hi", (i + 1) * kSecond);
  EXPECT_LE(counter.MembersKnown(), FloodCounter::kMaxMembers);
  EXPECT_TRUE(counter.Busy("flooder"));
  EXPECT_FALSE(counter.Busy("guest1999"));
  counter.SetBusy("flooder", false);
  EXPECT_FALSE(counter.Busy("flooder"));
}

}  // namespace
}  // namespace vantors
