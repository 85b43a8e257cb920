// The phrase collection with awkward phrase lists, and across ticks.
#include <gtest/gtest.h>

#include "core/bot_state.h"
#include "enforcement/phrase_scanners.h"

namespace vantors {
namespace {

struct CollectCase {
  const char* name;
  List phrases;
  std::string text;
  List matches;
  std::string current;  // after the collection; it starts as "Label1"
};

class PhraseCollection : public ::testing::TestWithParam<CollectCase> {};

TEST_P(PhraseCollection, FindsTheDistinctContainingPhrases) {
  const CollectCase& c = GetParam();
  PhraseFormState form;
  form.List1 = {"left from before"};
  CollectPhraseMatches(c.text, c.phrases, form);
  EXPECT_EQ(form.List1, c.matches);
  EXPECT_EQ(form.Label1, c.current);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, PhraseCollection,
    ::testing::Values(
        CollectCase{"TwoContainTheText", {"spam", "spam bot"}, "spam", {"spam", "spam bot"}, "Label1"},
        CollectCase{"OneContainsTheText", {"spam", "spam bot"}, "spam bot", {"spam bot"}, "spam bot"},
        CollectCase{"ContainedIsNotContaining", {"spam"}, "buy spam now", {}, "Label1"},
        CollectCase{"NoPhrases", {}, "spam", {}, "Label1"},
        CollectCase{"CapitalsComeAsStored", {"Buy Now"}, "buy now", {"Buy Now"}, "Buy Now"},
        // Equal but for case: the first of them, once.
        CollectCase{"DuplicatesCountOnce", {"HELLO", "x", "hello", "Hello"}, "hello", {"HELLO"}, "HELLO"},
        // Every phrase contains the empty text; empty phrases are never taken
        // for one another, so each one counts.
        CollectCase{"EmptyTextTakesEveryKind", {"", "a", "A", ""}, "", {"", "a", ""}, "Label1"},
        CollectCase{"OneEmptyPhrase", {""}, "", {""}, ""},
        CollectCase{"EmptyPhrasesContainNoText", {"", "", "flood"}, "flood", {"flood"}, "flood"},
        CollectCase{"AccentedCapitals", {"\xC3\x89T\xC3\x89"}, "\xC3\xA9t\xC3\xA9", {"\xC3\x89T\xC3\x89"},
                    "\xC3\x89T\xC3\x89"}),
    [](const ::testing::TestParamInfo<CollectCase>& param) { return std::string(param.param.name); });

TEST(PhraseCollectionAcrossTicks, TheCurrentMatchOutlivesItsPhrase) {
  PhraseFormState form;
  List phrases = {"spam", "flood"};
  CollectPhraseMatches("flood", phrases, form);
  EXPECT_EQ(form.Label1, "flood");
  // Removed from the list: no candidate, the current match stays.
  phrases = {"spam"};
  CollectPhraseMatches("flood", phrases, form);
  EXPECT_TRUE(form.List1.empty());
  EXPECT_EQ(form.Label1, "flood");
  // Changed in place, same size, same text: the change is seen.
  phrases[0] = "more flood";
  CollectPhraseMatches("flood", phrases, form);
  EXPECT_EQ(form.List1, (List{"more flood"}));
  EXPECT_EQ(form.Label1, "more flood");
}

TEST(PhraseCollectionAcrossTicks, AFreshWindowInThePlaceOfAnOldOneStartsOver) {
  // A restarted program may get its window state at the address of the old
  // one; what was found for the old one must not stand in for the new one.
  std::optional<PhraseFormState> form;
  form.emplace();
  CollectPhraseMatches("spam bot", List{"spam bot"}, *form);
  EXPECT_EQ(form->Label1, "spam bot");
  const PhraseFormState* old_address = &*form;
  form.reset();
  form.emplace();
  ASSERT_EQ(&*form, old_address);
  CollectPhraseMatches("spam bot", List{"spam bot"}, *form);
  EXPECT_EQ(form->List1, (List{"spam bot"}));
  EXPECT_EQ(form->Label1, "spam bot");
}

}  // namespace
}  // namespace vantors
