// The folding of loose phrase matching: a table of the ways a word is
// written to slip past an exact comparison, and what each folds to.
#include <gtest/gtest.h>

#include "base/text_folding.h"

namespace vantors {
namespace {


struct FoldCase {
  const char* name;
  const char* text;
  const char* words;   // FoldForMatching
  const char* joined;  // FoldWithoutSpaces
};

class Folding : public ::testing::TestWithParam<FoldCase> {};

TEST_P(Folding, FoldsAsBothScannersCompare) {
  const FoldCase& c = GetParam();
  const FoldedText words = FoldForMatching(c.text);
  EXPECT_EQ(words.text, c.words);
  EXPECT_EQ(words.runs.size(), words.text.size());
  EXPECT_EQ(FoldWithoutSpaces(c.text).text, c.joined);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Folding,
    ::testing::Values(
        FoldCase{"Capitals", "SPAM Now", "spam now", "spamnow"},
        FoldCase{"Accents", "Sp\xC3\xA4m \xC3\x9C" "BER caf\xC3\xA9 na\xC3\xAFve", "spam uber cafe naive",
                 "spamubercafenaive"},
        FoldCase{"LigaturesAndSharpS", "\xC5\x92uvre Stra\xC3\x9F" "e \xC3\x86on", "oeuvre strase aeon",
                 "oeuvrestraseaeon"},
        FoldCase{"CapitalsBeyondLatin1", "\xC5\xA0" "AL\xC5\xBD" "E \xC5\xB8" "ES", "salze yes", "salzeyes"},
        FoldCase{"RepeatedLetters", "sppaaam hello", "spam helo", "spamhelo"},
        FoldCase{"DigitsForLetters", "sp4m h3ll0 fr33", "spam helo fre", "spamhelofre"},
        FoldCase{"SymbolsForLetters", "$pam sp@m \xE2\x82\xAC" "vil d!ck \xC2\xA9" "at", "spam spam evil dick cat",
                 "spamspamevildickcat"},
        FoldCase{"PlainNumbersStay", "call 555 1000 or $100 now", "cal 555 1000 or 100 now", "calsiorsionow"},
        FoldCase{"DigitsWithoutAlikeStay", "2nd b4", "2nd ba", "2ndba"},
        FoldCase{"PunctuationRunsAreOneSpace", "buy...spam!!!  now?? (really)", "buy spam now realy",
                 "buyspamnowrealy"},
        FoldCase{"BangEndsAWordAsPunctuation", "spam! !!! wow!!", "spam wow", "spamwow"},
        FoldCase{"SymbolsWithoutLettersArePunctuation", "4@5 $$$ ---", "4 5", "45"},
        FoldCase{"MarkupRemoved", "<font color=#ff0000>s<b>pa</b>m</font> <i>now</i>", "spam now", "spamnow"},
        FoldCase{"AngleThatOpensNoTag", "i <3 you, a < b", "i 3 you a b", "ieyouab"},
        FoldCase{"UnclosedTagIsASymbol", "spam <b", "spam b", "spamb"},
        FoldCase{"SpacedOutLetters", "s p a m", "s p a m", "spam"},
        FoldCase{"SpacedOutLookAlikes", "s-p-4-m", "s p 4 m", "spam"},
        FoldCase{"OtherScriptsKept", "\xE6\x97\xA5\xE6\x9C\xAC spam", "\xE6\x97\xA5\xE6\x9C\xAC spam",
                 "\xE6\x97\xA5\xE6\x9C\xAC" "spam"},
        FoldCase{"InvalidBytesArePunctuation", "sp\xFF" "am \xC3", "sp am", "spam"},
        FoldCase{"Empty", "", "", ""},
        FoldCase{"NothingButPunctuationAndMarkup", " ..<b></b>?! ", "", ""},
        FoldCase{"Latin1SymbolsArePunctuation", "x\xC2\xB2y \xC2\xAB" "a\xC2\xBB \xE2\x80\xA2 b", "x y a b", "xyab"}),
    [](const ::testing::TestParamInfo<FoldCase>& param) { return std::string(param.param.name); });

TEST(FoldingRuns, KeepHowOftenEachLetterStood) {
  EXPECT_EQ(FoldForMatching("sppaaam 1000").runs, (std::vector<std::uint8_t>{1, 2, 3, 1, 1, 1, 1, 1, 1}));
  // A long run saturates rather than wrapping.
  EXPECT_EQ(FoldForMatching(std::string(300, 'a')).runs, (std::vector<std::uint8_t>{255}));
}

}  // namespace
}  // namespace vantors
