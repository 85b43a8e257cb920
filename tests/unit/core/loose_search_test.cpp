// The loose phrase search: evasions it must catch (and how strongly), the
// ordinary text it must not act on, sentences, the allow list, phrases
// without words, and a whole dictionary said one word at a time.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/loose_search.h"

namespace vantors {
namespace {

// Phrases an owner stores: short insults, spam and a few of several words.
const List kPhrases = {"spam", "spit", "buy cheap", "followers", "fuck", "ass", "moron", "anal", "whore",
                       "loser", "casino", "click here", "shut up", "spam bot", "$$$", ":)", "!!!", "***"};

// What the search finds, as "phrase strong" / "phrase weak", comma-separated.
std::string Found(LooseSearch& search, const std::string& line) {
  std::string out;
  for (const LooseFind& find : search.Find(line)) {
    if (!out.empty()) out += ", ";
    out += find.phrase + (find.evidence == Evidence::Strong ? " strong" : " weak");
  }
  return out;
}

struct LooseCase {
  const char* line;
  const char* found;
};

class LooseFinding : public ::testing::TestWithParam<LooseCase> {};

TEST_P(LooseFinding, FindsWithTheStrengthItsGuessDeserves) {
  LooseSearch search;
  search.Prepare(kPhrases);
  EXPECT_EQ(Found(search, GetParam().line), GetParam().found) << GetParam().line;
}

// Written to slip past an exact comparison, and no guess about it.
INSTANTIATE_TEST_SUITE_P(
    Evasions, LooseFinding,
    ::testing::Values(
        LooseCase{"spam", "spam strong"}, LooseCase{"buy spam now", "spam strong"},
        LooseCase{"SP\xC3\x82M!!", "spam strong"}, LooseCase{"<b>sp</b><i>am</i> here", "spam strong"},
        LooseCase{"*spam* (really)", "spam strong"}, LooseCase{"Buy, cheap", "buy cheap strong"},
        // single characters spaced, dotted or underscored, inside a longer line
        LooseCase{"s p a m", "spam strong"}, LooseCase{"lol s p a m everyone", "spam strong"},
        LooseCase{"((s.p.a.m)) haha", "spam strong"}, LooseCase{"s. p. a. m.", "spam strong"},
        LooseCase{"b_u_y c_h_e_a_p", "buy cheap strong"}, LooseCase{"b u y c h e a p", "buy cheap strong"},
        LooseCase{"a s s", "ass strong"}, LooseCase{"s-p-4-m", "spam strong"},
        // a lone '!' or '|' for i between letters
        LooseCase{"s p ! t", "spit strong"}, LooseCase{"$-p-!-t", "spit strong"}, LooseCase{"s p | t", "spit strong"},
        LooseCase{"s p a m !", "spam strong"}, LooseCase{"| s p a m |", "spam strong"},
        // a letter three times or more
        LooseCase{"ssspaaaaam", "spam strong"}, LooseCase{"what an asssss", "ass strong"},
        LooseCase{"sppaaam!!!", "spam strong"}, LooseCase{"looooser", "loser strong"},
        // look-alikes inside a word that holds letters
        LooseCase{"go $p4m", "spam strong"}, LooseCase{"fo11owers", "followers strong"},
        LooseCase{"sp1t", "spit strong"}, LooseCase{"m0r0n", "moron strong"},
        LooseCase{"\xC2\xA7pam", "spam strong"}, LooseCase{"spi\xE2\x80\xA0", "spit strong"},
        LooseCase{"sp\xC2\xB9t", "spit strong"}, LooseCase{"sp\xC2\xA1t", "spit strong"},
        LooseCase{"\xC3\x9Fuy cheap", "buy cheap strong"},
        // a masked letter, the rest of the word letter for letter
        LooseCase{"sp*m", "spam strong"}, LooseCase{"f**k", "fuck strong"}, LooseCase{"f#ck off", "fuck strong"},
        LooseCase{"f@#k", "fuck strong"}, LooseCase{"click h*re", "click here strong"},
        // phrases without words keep the whole-line comparison
        LooseCase{"$$$", "$$$ strong"}, LooseCase{":)", ":) strong"}, LooseCase{"!!!", "!!! strong"},
        LooseCase{"***", "*** strong"}));

// Guesses that ordinary text fits as well: found, but weak.
INSTANTIATE_TEST_SUITE_P(
    Guesses, LooseFinding,
    ::testing::Values(
        // ordinary words joined with their spaces removed
        LooseCase{"as s", "ass weak"}, LooseCase{"Mo Ron", "moron weak"}, LooseCase{"Ann, Al!", "anal weak"},
        LooseCase{"who're?", "whore weak"}, LooseCase{"As's", "ass weak"}, LooseCase{"s pam", "spam weak"},
        // the phrase's words glued together
        LooseCase{"SPAMBOT", "spam bot weak"},
        // a doubled letter read as one
        LooseCase{"these jeans are looser now", "loser weak"}, LooseCase{"annal", "anal weak"},
        LooseCase{"Monte Cassino", "casino weak"}, LooseCase{"sppam", "spam weak"},
        // digits in a word that is mostly digits or a code
        LooseCase{"the A55", "ass weak"}, LooseCase{"colour #a55", "ass weak"}, LooseCase{"costs A$5", "ass weak"}));

// Ordinary text, not found at all.
INSTANTIATE_TEST_SUITE_P(
    Ordinary, LooseFinding,
    ::testing::Values(
        LooseCase{"the spammer says the spa is open", ""}, LooseCase{"a class act", ""},
        LooseCase{"as good as it gets", ""}, LooseCase{"spamlol", ""}, LooseCase{"s p a m m y", ""},
        LooseCase{"call 555 1000", ""}, LooseCase{"sh*t happens", ""}, LooseCase{"f*** that", ""},
        LooseCase{"sp**m", ""}, LooseCase{"$$$ now", ""}, LooseCase{"", ""},
        // never across a sentence
        LooseCase{"I heard a click. Here we go!", ""}, LooseCase{"shut; up the stairs", ""},
        LooseCase{"buy! cheap", ""}, LooseCase{"who? re", ""}));

TEST(LooseSearchFind, SaysWhatTheLineFoldedTo) {
  LooseSearch search;
  search.Prepare(kPhrases);
  const std::vector<LooseFind>& found = search.Find("OK s p 4 m and Mo Ron");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].words, "spam");
  EXPECT_EQ(found[1].words, "mo ron");
  EXPECT_EQ(search.folded(), "ok spam and mo ron");
  EXPECT_EQ(search.Find("!!!").front().words, "!!!");
}

TEST(LooseSearchFind, EachPhraseOnceInListOrderAtItsStrongest) {
  LooseSearch search;
  search.Prepare({"bot", "SPAM", "spam", "sp4m", "ass", "x", ""});
  EXPECT_EQ(Found(search, "as s, spam bot, a s s"), "bot strong, SPAM strong, sp4m strong, ass strong");
  // Only strong finds are collected as names.
  List names = {"left from before"};
  search.Collect("as s bot", names);
  EXPECT_EQ(names, (List{"bot"}));
}

TEST(LooseSearchAllowed, SparesAPhraseFoundWhereAnAllowedEntryStands) {
  LooseSearch search;
  search.Prepare({"casino", "cunt", "ass"}, {"cassino", "Scunthorpe", "ass hat"});
  EXPECT_EQ(Found(search, "the abbey at Monte Cassino"), "");
  // An allowed entry spares only where it plainly stands, not on a guess.
  EXPECT_EQ(Found(search, "S cunt horpe"), "cunt strong");
  EXPECT_EQ(Found(search, "Monte Cassinno"), "casino weak");
  EXPECT_EQ(Found(search, "Scunthorpe"), "");
  // Elsewhere in the line the phrase still counts.
  EXPECT_EQ(Found(search, "cassino, then the casino"), "casino strong");
  EXPECT_EQ(Found(search, "what an ass hat"), "");
  EXPECT_EQ(Found(search, "ass hat? ass"), "ass strong");
}

TEST(LooseSearchPrepare, ReadsThePhrasesAgainOnlyWhenAListChanged) {
  LooseSearch search;
  List phrases = {"spam"};
  List allowed;
  EXPECT_TRUE(search.Prepare(phrases, allowed));
  EXPECT_FALSE(search.Prepare(phrases, allowed));
  EXPECT_EQ(Found(search, "sc4m"), "");
  phrases[0] = "scam";
  EXPECT_TRUE(search.Prepare(phrases, allowed));
  EXPECT_EQ(Found(search, "sc4m"), "scam strong");
  allowed.push_back("sc4m");
  EXPECT_TRUE(search.Prepare(phrases, allowed));
  EXPECT_EQ(Found(search, "sc4m"), "");
}

// A long word of look-alikes that each could be two letters is searched in
// time, each way of reading it tried once.
TEST(LooseSearchFind, ManyWaysToReadALineStayCheap) {
  LooseSearch search;
  search.Prepare({"il", "lil lil lil"});
  EXPECT_EQ(Found(search, "l" + std::string(3000, '1') + "x"), "");
  // Mostly digits: a guess.
  EXPECT_EQ(Found(search, "i" + std::string(3000, '1')), "il weak");
}

// Every word of the dictionary, said alone: only a word that is one of the
// phrases (or holds it as a word: "ass's") is acted on, but for a couple of
// guesses the dictionary itself makes look like an evasion.
TEST(LooseSearchDictionary, ActsOnAlmostNoOrdinaryWord) {
  std::ifstream words("/usr/share/dict/american-english");
  if (!words) GTEST_SKIP() << "no /usr/share/dict/american-english (Debian's wamerican)";
  const List insults = {"ass",  "anal",  "arse",   "bitch", "butt",  "cock",  "crap",  "cunt",  "damn",
                        "dick", "dork",  "fag",    "fuck",  "ho",    "jerk",  "loser", "moron", "nerd",
                        "piss", "poop",  "prick",  "pussy", "shit",  "slut",  "spam",  "tit",   "twat",
                        "whore", "wank", "casino", "idiot", "dumb",  "freak", "noob",  "scum",  "slag",
                        "cum",  "fart",  "homo",   "porn",  "sex",   "boob",  "turd",  "suck",  "hoe"};
  LooseSearch search;
  search.Prepare(insults);
  std::vector<std::string> acted;
  std::string word;
  std::size_t count = 0;
  while (std::getline(words, word)) {
    ++count;
    for (const LooseFind& find : search.Find(word)) {
      if (find.evidence == Evidence::Strong && find.words != FoldedText(find.phrase)) acted.push_back(word + " (" + find.phrase + ")");
    }
  }
  EXPECT_GT(count, 50000u);
  std::string list;
  for (const std::string& w : acted) list += w + "; ";
  EXPECT_LE(acted.size(), 2u) << list;
}

}  // namespace
}  // namespace vantors
