// The loose phrase search: which phrases a line holds as whole words or
// space-free, and that the phrases are folded again only when the list
// changed.
#include <gtest/gtest.h>

#include "core/loose_search.h"

namespace vantors {
namespace {

struct LooseCase {
  const char* name;
  List phrases;
  const char* line;
  List found;
};

class LooseFinding : public ::testing::TestWithParam<LooseCase> {};

TEST_P(LooseFinding, FindsWholeWordRunsAndSpaceFreeEquals) {
  const LooseCase& c = GetParam();
  LooseSearch search;
  EXPECT_TRUE(search.Prepare(c.phrases));
  List found = {"left from before"};
  search.Collect(c.line, found);
  EXPECT_EQ(found, c.found);
}

const List kSpam = {"spam"};

INSTANTIATE_TEST_SUITE_P(
    Lines, LooseFinding,
    ::testing::Values(
        LooseCase{"Exact", kSpam, "spam", {"spam"}},
        LooseCase{"AmongOtherWords", kSpam, "buy spam now", {"spam"}},
        LooseCase{"Accented", kSpam, "SP\xC3\x82M", {"spam"}},
        LooseCase{"Spaced", kSpam, "s p a m", {"spam"}},
        LooseCase{"RepeatedLetters", kSpam, "sssppaaaaam!!", {"spam"}},
        LooseCase{"LookAlikes", kSpam, "go $p4m", {"spam"}},
        LooseCase{"MarkedUp", kSpam, "<b>sp</b><i>am</i> here", {"spam"}},
        LooseCase{"InsideALongerWord", kSpam, "spammer spams", {}},
        LooseCase{"SpacedAmongOtherWords", kSpam, "buy s p a m", {}},
        LooseCase{"InsideClass", {"ass"}, "a class act", {}},
        // The line must hold each letter at least as often as the phrase.
        LooseCase{"FewerRepeatsThanThePhrase", {"ass"}, "as good as it gets", {}},
        LooseCase{"MoreRepeatsThanThePhrase", {"ass"}, "what an aasssss", {"ass"}},
        LooseCase{"SpacedRepeats", {"ass"}, "a s s", {"ass"}},
        LooseCase{"SeveralWords", {"spam bot"}, "a spam-bot here", {"spam bot"}},
        LooseCase{"SeveralWordsJoined", {"spam bot"}, "SPAMBOT", {"spam bot"}},
        LooseCase{"SeveralWordsPartly", {"spam bot"}, "spam bots", {}},
        LooseCase{"PlainNumber", {"555"}, "call 555 now", {"555"}},
        LooseCase{"NumberInsideAWordIsLetters", {"555"}, "s555", {}},
        LooseCase{"PhrasesThatFoldToNothing", {"", "!!!", "<b></b>", "..."}, "!!! ... <b></b>", {}},
        LooseCase{"ListOrderAndEachKindOnce", {"bot", "SPAM", "spam", "sp4m", "x"}, "spam bot",
                  {"bot", "SPAM", "sp4m"}},
        LooseCase{"EmptyLine", kSpam, "", {}}),
    [](const ::testing::TestParamInfo<LooseCase>& param) { return std::string(param.param.name); });

TEST(LooseSearchPrepare, FoldsAgainOnlyWhenTheListChanged) {
  LooseSearch search;
  List phrases = {"spam"};
  EXPECT_TRUE(search.Prepare(phrases));
  EXPECT_FALSE(search.Prepare(phrases));
  phrases[0] = "scam";
  EXPECT_TRUE(search.Prepare(phrases));
  List found;
  search.Collect("sc4m", found);
  EXPECT_EQ(found, (List{"scam"}));
  // An empty list is a list too: prepared once, it finds nothing.
  LooseSearch empty;
  EXPECT_TRUE(empty.Prepare({}));
  EXPECT_FALSE(empty.Prepare({}));
}

}  // namespace
}  // namespace vantors
