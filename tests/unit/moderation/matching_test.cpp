// Turning a fragment into names: containment without regard to case,
// distinct matches, exact whole-entry membership and duplicate removal.
#include "moderation/matching.h"

#include <gtest/gtest.h>

namespace vantors {
namespace {

struct CollectCase {
  const char* what;
  std::string fragment;
  List entries;
  List expected;
};

class Collect : public ::testing::TestWithParam<CollectCase> {};

TEST_P(Collect, DistinctEntriesThatContainTheFragment) {
  const CollectCase& c = GetParam();
  List matches = {"left over from an earlier command"};
  CollectMatches(c.fragment, c.entries, matches);
  EXPECT_EQ(matches, c.expected) << c.what;
}

const std::string kLong(10000, 'b');
const std::string kSixteen = "Abcdefghijklmnop";  // a name of the full 16 characters

INSTANTIATE_TEST_SUITE_P(
    Matching, Collect,
    ::testing::Values(
        CollectCase{"one name contains it", "bo", {"Joe", "Bobby"}, {"Bobby"}},
        CollectCase{"case ignored on both sides", "BO", {"bobby", "Bob Smith", "al"}, {"bobby", "Bob Smith"}},
        CollectCase{"no preference for a whole-name match", "bob", {"bob", "bobby"}, {"bob", "bobby"}},
        CollectCase{"empty fragment is in every name", "", {"Joe", "Bobby"}, {"Joe", "Bobby"}},
        CollectCase{"empty fragment, one member", "", {"Joe"}, {"Joe"}},
        CollectCase{"spaces inside count", "b sm", {"Bob Smith", "bobsmith"}, {"Bob Smith"}},
        CollectCase{"a trailing space is part of the fragment", "bob ", {"bobby", "Bob Smith"}, {"Bob Smith"}},
        CollectCase{"a leading space is part of the fragment", " bob", {"bob", "Al Bob"}, {"Al Bob"}},
        CollectCase{"listed twice counts once", "bo", {"Bobby", "Bobby"}, {"Bobby"}},
        CollectCase{"twice in different case counts once, first spelling kept", "bo", {"BoBBy", "bobby"}, {"BoBBy"}},
        CollectCase{"containment runs one way only", "bobby", {"bob"}, {}},
        CollectCase{"markup is plain text", "<b>", {"<b>x", "b"}, {"<b>x"}},
        CollectCase{"a 10000-character fragment matches no screen name", kLong, {"bbbbbbbbbbbbbbbb"}, {}},
        CollectCase{"a 16-character name is matched whole", "abcdefghijklmnop", {kSixteen, "abcdefghijklmno"}, {kSixteen}},
        CollectCase{"a 16-character name by its tail", "NOP", {kSixteen}, {kSixteen}},
        CollectCase{"no entries", "bo", {}, {}},
        CollectCase{"accented capitals lower too", "\xc3\xa9mile", {"\xc3\x89MILE"}, {"\xc3\x89MILE"}},
        CollectCase{"a full name against longer list entries", "bob", {"bob2", "bob3", "al"}, {"bob2", "bob3"}}),
    [](const ::testing::TestParamInfo<CollectCase>& param) { return "case" + std::to_string(param.index); });

TEST(IsListed, WholeEntriesIgnoringCase) {
  const List list = {"Bob", "bobby", ""};
  EXPECT_TRUE(IsListed(list, "Bob"));    // the first entry is searched too
  EXPECT_TRUE(IsListed(list, "BOB"));
  EXPECT_TRUE(IsListed(list, "Bobby"));
  EXPECT_FALSE(IsListed(list, "bo"));    // part of an entry is not enough
  EXPECT_FALSE(IsListed(list, "bob "));  // nor is an entry with a space more
  EXPECT_FALSE(IsListed(list, ""));      // empty is never listed, even beside an empty entry
  EXPECT_FALSE(IsListed({}, "bob"));
}

TEST(RemoveDuplicates, KeepsFirstCopiesOfIdenticalTexts) {
  const std::pair<List, List> cases[] = {
      {{"a", "b", "a", "a"}, {"a", "b"}},
      {{"Bob", "bob"}, {"Bob", "bob"}},  // a case difference is a different entry
      {{"b", "a", "b", "c", "a"}, {"b", "a", "c"}},
      {{"", ""}, {""}},
      {{}, {}},
  };
  for (auto [list, expected] : cases) {
    RemoveDuplicates(list);
    EXPECT_EQ(list, expected);
  }
}

}  // namespace
}  // namespace vantors
