// How a transcript line is found and split, and which entry a member act
// lands on.
#include "client/line_rules.h"

#include <gtest/gtest.h>

namespace vantors {
namespace {

struct SplitCase {
  std::string line;
  std::string sender;
  std::string text;
};

class LineSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(LineSplit, SenderAndText) {
  const SplitCase& c = GetParam();
  EXPECT_EQ(SenderOf(c.line), c.sender);
  EXPECT_EQ(TextOf(c.line), c.text);
}

INSTANTIATE_TEST_SUITE_P(Lines, LineSplit,
                         ::testing::Values(SplitCase{"", "", ""},
                                           SplitCase{"bob:  .eject joe", "bob", ".eject joe"},
                                           SplitCase{"bob:  a: b: c", "bob", "a: b: c"},
                                           SplitCase{"no colon here", "", " colon here"},
                                           SplitCase{"x", "", "x"},
                                           SplitCase{"bob:", "bob", "bob:"},
                                           SplitCase{"bob: ", "bob", "bob: "},
                                           SplitCase{"bob: x", "bob", ""},
                                           SplitCase{"bob:  ", "bob", ""},
                                           SplitCase{":  hi", "", "hi"},
                                           SplitCase{std::string("a\0b:  c\0d", 9), std::string("a\0b", 3),
                                                     std::string("c\0d", 3)}));

TEST(LineRules, LastLineIsAfterTheLastCarriageReturn) {
  EXPECT_EQ(LastLineOf(""), "");
  EXPECT_EQ(LastLineOf("only line"), "only line");
  EXPECT_EQ(LastLineOf("a\rb\rc"), "c");
  EXPECT_EQ(LastLineOf("a\rb\r"), "");
}

TEST(LineRules, LinkCutsTheLine) {
  EXPECT_EQ(CutAtLink("bob:  look Link here"), "bob:  look");
  EXPECT_EQ(CutAtLink(" Link"), "");
  EXPECT_EQ(CutAtLink("bob:  look link here"), "bob:  look link here");  // exact case only
  EXPECT_EQ(CutAtLink("a Link b Link c"), "a");
}

TEST(LineRules, ClosedGateHidesOnlyTheText) {
  const ChatLine open = SplitLine("Owner:  .min", true);
  const ChatLine closed = SplitLine("Owner:  .min", false);
  EXPECT_EQ(open.text, ".min");
  EXPECT_EQ(closed.sender, "Owner");
  EXPECT_EQ(closed.text, "");
}

TEST(LineRules, HugeLinesSplitWithoutTrouble) {
  const std::string big(1 << 20, 'z');
  EXPECT_EQ(TextOf("bob:  " + big), big);
  EXPECT_EQ(SenderOf(big), "");
  EXPECT_EQ(LastLineOf(big + "\r" + big).size(), big.size());
}

TEST(LineRules, ScreenNameFromWelcomeCaption) {
  EXPECT_EQ(ScreenNameFromWelcome("Welcome, bob!"), "bob");
  EXPECT_EQ(ScreenNameFromWelcome("Welcome, b!o!b!"), "bob");
  EXPECT_EQ(ScreenNameFromWelcome("xWelcome, Welcome, y"), "xy");
}

TEST(LineRules, ScreenNamesCompareIgnoringCaseAndSpaces) {
  EXPECT_TRUE(SameScreenName("Owner", "OWNER"));
  EXPECT_TRUE(SameScreenName("Owner", "ow ner "));
  EXPECT_TRUE(SameScreenName("Jos\xC3\x89 X", "jos\xC3\xa9x"));
  EXPECT_FALSE(SameScreenName("Owner", "Owner2"));
  EXPECT_FALSE(SameScreenName("Owner", "Own_er"));
}

TEST(MemberEntry, EqualNameWinsOverLongerNames) {
  const std::vector<std::string> room = {"bob", "bobby", "Bobcat"};
  EXPECT_EQ(PickMemberEntry(room, "bob"), 0);
  EXPECT_EQ(PickMemberEntry(room, "BOB"), 0);
  EXPECT_EQ(PickMemberEntry({"bobby", "bob"}, "bob"), 1);
  // Of case twins, the one spelled as the name (the user may be the other).
  EXPECT_EQ(PickMemberEntry({"Owner", "OWNER"}, "OWNER"), 1);
  EXPECT_EQ(PickMemberEntry(room, "bo"), 2);  // otherwise the last that contains it
  EXPECT_EQ(PickMemberEntry(room, "zed"), -1);
}

TEST(MemberEntry, EmptyNameActsOnNobody) {
  EXPECT_EQ(PickMemberEntry({"bob", "sue"}, ""), -1);
  EXPECT_EQ(PickMemberEntry({"", "sue"}, "sue"), 1);
}

TEST(MemberEntry, IgnoreNeedsTheWholeName) {
  const std::vector<std::string> room = {"Bob", "bobby"};
  EXPECT_EQ(FindIgnoreEntry(room, "BOB"), 0);
  EXPECT_EQ(FindIgnoreEntry(room, "bo"), -1);
  EXPECT_EQ(FindIgnoreEntry(room, "Bobby"), 1);
}

}  // namespace
}  // namespace vantors
