// The phrase collection with awkward phrase lists and across ticks, and a
// scanner that follows its list as the list changes.
#include <gtest/gtest.h>

#include <optional>

#include "enforcement/phrase_scanners.h"
#include "tests/support/bot_room.h"

namespace vantors {
namespace {

struct CollectCase {
  const char* name;
  List phrases;
  std::string text;
  List matches;
  std::optional<std::string> current;  // after the collection; none before it
};

class PhraseCollectionCases : public ::testing::TestWithParam<CollectCase> {};

TEST_P(PhraseCollectionCases, FindsTheDistinctContainingPhrases) {
  const CollectCase& c = GetParam();
  PhraseCollection collection;
  collection.Collect(c.text, c.phrases, 1);
  EXPECT_EQ(collection.found(), c.matches);
  EXPECT_EQ(collection.current(), c.current);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, PhraseCollectionCases,
    ::testing::Values(
        CollectCase{"TwoContainTheText", {"spam", "spam bot"}, "spam", {"spam", "spam bot"}, std::nullopt},
        CollectCase{"OneContainsTheText", {"spam", "spam bot"}, "spam bot", {"spam bot"}, "spam bot"},
        CollectCase{"ContainedIsNotContaining", {"spam"}, "buy spam now", {}, std::nullopt},
        CollectCase{"NoPhrases", {}, "spam", {}, std::nullopt},
        CollectCase{"CapitalsComeAsStored", {"Buy Now"}, "buy now", {"Buy Now"}, "Buy Now"},
        // Equal but for case: the first of them, once.
        CollectCase{"DuplicatesCountOnce", {"HELLO", "x", "hello", "Hello"}, "hello", {"HELLO"}, "HELLO"},
        // Every phrase contains the empty text; empty phrases are never taken
        // for one another, so each one counts.
        CollectCase{"EmptyTextTakesEveryKind", {"", "a", "A", ""}, "", {"", "a", ""}, std::nullopt},
        CollectCase{"OneEmptyPhrase", {""}, "", {""}, ""},
        CollectCase{"EmptyPhrasesContainNoText", {"", "", "flood"}, "flood", {"flood"}, "flood"},
        CollectCase{"AccentedCapitals", {"\xC3\x89T\xC3\x89"}, "\xC3\xA9t\xC3\xA9", {"\xC3\x89T\xC3\x89"},
                    "\xC3\x89T\xC3\x89"}),
    [](const ::testing::TestParamInfo<CollectCase>& param) { return std::string(param.param.name); });

TEST(PhraseCollectionAcrossTicks, TheCurrentMatchOutlivesItsPhrase) {
  PhraseCollection collection;
  collection.Collect("flood", {"spam", "flood"}, 1);
  EXPECT_EQ(collection.current(), "flood");
  // Removed from the list: no candidate, the current match stays.
  collection.Collect("flood", {"spam"}, 2);
  EXPECT_TRUE(collection.found().empty());
  EXPECT_EQ(collection.current(), "flood");
  // Changed in place, same size, same text, a new version: the change is seen.
  collection.Collect("flood", {"more flood"}, 3);
  EXPECT_EQ(collection.found(), (List{"more flood"}));
  EXPECT_EQ(collection.current(), "more flood");
}

TEST(PhraseCollectionAcrossTicks, AFreshCollectionInThePlaceOfAnOldOneStartsOver) {
  // A restarted program may get its scanner at the address of the old one;
  // what was found for the old one must not stand in for the new one.
  std::optional<PhraseCollection> collection;
  collection.emplace();
  collection->Collect("spam bot", {"spam bot"}, 1);
  EXPECT_EQ(collection->current(), "spam bot");
  const PhraseCollection* old_address = &*collection;
  collection.reset();
  collection.emplace();
  ASSERT_EQ(&*collection, old_address);
  EXPECT_EQ(collection->current(), std::nullopt);
  collection->Collect("spam bot", {"spam bot"}, 1);
  EXPECT_EQ(collection->found(), (List{"spam bot"}));
}

using test_support::BotRoom;

// The scanner keeps what it last looked at and looks again only when the
// line, the gate or its list moved: a phrase changed in place while the
// same line stays the last one is seen at the next tick.
TEST(PhraseScanner, SeesItsListChangeUnderTheSameLine) {
  BotRoom<> room;
  room.client().Join("Zed");
  room.bot().lists().Assign(ListId::AutoEject, {"spam"});
  AutoEjector& scanner = room.bot().Get<AutoEjector>();
  room.client().AddTranscriptLine("Zed:  buy now");
  scanner.Tick();
  scanner.Tick();
  EXPECT_TRUE(room.TakeEvents().empty());
  room.bot().lists().Edit(ListId::AutoEject)->front() = "buy now";
  scanner.Tick();
  const auto events = room.TakeEvents();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), "eject: Zed");
}

}  // namespace
}  // namespace vantors
