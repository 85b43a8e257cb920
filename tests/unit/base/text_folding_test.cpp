// The reading of loose phrase matching: a table of ways a line is written and
// the words it folds to, and the marks the search weighs its guesses by.
#include <gtest/gtest.h>

#include "base/text_folding.h"

namespace vantors {
namespace {

struct FoldCase {
  const char* text;
  const char* folded;
};

class Folding : public ::testing::TestWithParam<FoldCase> {};

TEST_P(Folding, FoldsToItsWords) { EXPECT_EQ(FoldedText(GetParam().text), GetParam().folded) << GetParam().text; }

INSTANTIATE_TEST_SUITE_P(
    Cases, Folding,
    ::testing::Values(
        FoldCase{"SPAM Now", "spam now"},
        FoldCase{"Sp\xC3\xA4m \xC3\x9C" "BER caf\xC3\xA9 na\xC3\xAFve", "spam uber cafe naive"},
        FoldCase{"\xC5\x92uvre Stra\xC3\x9F" "e \xC3\x86on \xC5\xA0" "AL\xC5\xBD" "E", "oeuvre strasse aeon salze"},
        // repeats are kept: the search weighs them
        FoldCase{"sppaaam", "sppaaam"},
        FoldCase{"sp4m h3ll0 fo11ow", "spam hello foiiow"},
        FoldCase{"$pam sp@m \xE2\x82\xAC" "vil \xC2\xA7" "ay \xE2\x80\xA0" "ip", "spam spam evil say tip"},
        FoldCase{"call 555 1000 or $100 now", "call 555 1000 or 100 now"},
        FoldCase{"2nd b4", "2nd ba"},
        FoldCase{"buy...spam!!!  now?? (really)", "buy spam now really"},
        FoldCase{"spam! !!! wow!! *yes* #tag", "spam wow yes tag"},
        FoldCase{"4@5 $$$ --- :)", "4 5"},
        FoldCase{"<font color=#ff0000>s<b>pa</b>m</font> <i>now</i>", "spam now"},
        FoldCase{"i <3 you, a < b", "i 3 you ab"},
        FoldCase{"spam <b", "spam b"},
        // runs of single characters
        FoldCase{"s p a m", "spam"}, FoldCase{"s-p-4-m now", "spam now"}, FoldCase{"s p ! t", "spit"},
        FoldCase{"((s.p.a.m)) haha", "spam haha"}, FoldCase{"b_u_y c_h_e_a_p", "buy cheap"},
        FoldCase{"spam ! now", "spam now"}, FoldCase{"1 2 3", "1 2 3"}, FoldCase{"don't", "don t"},
        // masks
        FoldCase{"f**k sp*m f@#k", "f**k sp*m f@#k"},
        FoldCase{"\xE6\x97\xA5\xE6\x9C\xAC spam", "\xE6\x97\xA5\xE6\x9C\xAC spam"},
        FoldCase{"sp\xFF" "am \xC3", "sp am"},
        FoldCase{"", ""},
        FoldCase{" ..<b></b>?! ", ""},
        FoldCase{"x\xC2\xB2y \xC2\xAB" "a\xC2\xBB \xE2\x80\xA2 b", "xy a b"}));

TEST(FoldingSentences, EndAtAStopAndASpaceButNotBetweenSingles) {
  const FoldedLine line = FoldLine("I heard a click. Here; we go! s. p. a. m. then... yes?no");
  std::vector<std::uint32_t> sentences;
  for (const FoldWord& word : line.words) sentences.push_back(word.sentence);
  // i heard a click | here | we go | spam | then | yes no
  EXPECT_EQ(sentences, (std::vector<std::uint32_t>{0, 0, 0, 0, 1, 2, 2, 3, 3, 3, 3, 4, 5, 5}));
}

TEST(FoldingMarks, CodesMasksAndSingles) {
  struct Marks {
    const char* text;
    bool code;
    bool masked;
  };
  for (const Marks& m : {Marks{"A55", true, false}, Marks{"#a55", true, false}, Marks{"A$5", true, false},
                         Marks{"sp4m", false, false}, Marks{"h3ll0", false, false}, Marks{"fr33", false, false},
                         Marks{"f**k", false, true}, Marks{"f@#k", false, true}, Marks{"sp@m", false, false}}) {
    const FoldedLine line = FoldLine(m.text);
    ASSERT_EQ(line.words.size(), 1u) << m.text;
    EXPECT_EQ(line.words[0].code, m.code) << m.text;
    EXPECT_EQ(line.words[0].masked, m.masked) << m.text;
  }
  const FoldedLine spaced = FoldLine("lol s p a m");
  ASSERT_EQ(spaced.words.size(), 5u);
  EXPECT_FALSE(spaced.words[0].single);
  EXPECT_TRUE(spaced.words[1].single);
  EXPECT_EQ(spaced.words[1].segment, spaced.words[4].segment);
  EXPECT_NE(spaced.words[0].segment, spaced.words[1].segment);
}

}  // namespace
}  // namespace vantors
