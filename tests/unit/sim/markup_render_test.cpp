// How the bot's line markup looks in a terminal: styles as SGR attributes,
// unclosed tags closed at the end of the line, unknown tags kept as text,
// the link tag, and the plain form for output that is not a terminal.
#include "sim/markup_render.h"

#include <gtest/gtest.h>

#include "core/announce.h"

namespace vantors::sim {
namespace {

struct MarkupCase {
  const char* name;
  std::string markup;
  std::string plain;
  std::string ansi;  // with the 256-colour palette
};

class MarkupTable : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(MarkupTable, RendersPlainAndStyled) {
  const MarkupCase& c = GetParam();
  const auto runs = ParseMarkup(c.markup);
  EXPECT_EQ(RenderPlain(runs), c.plain);
  EXPECT_EQ(RenderAnsi(runs), c.ansi);
}

const std::string kReset = "\x1b[0m";

INSTANTIATE_TEST_SUITE_P(
    Lines, MarkupTable,
    ::testing::Values(
        MarkupCase{"PlainText", "just words, no tags", "just words, no tags", "just words, no tags"},
        MarkupCase{"Empty", "", "", ""},
        // The announcement prefix and the loaded line as the bot sends them.
        MarkupCase{"LoadedLine",
                   std::string(kAnnouncementPrefix) + std::string(kBrandSplit) +
                       ", <font color=#666666><u>loaded</u><font color=#000001>.",
                   "\u00a4\u2022\u00b7 vantors\u00b2 dravik, loaded.",
                   "\x1b[0;2m\u00a4\u2022\u00b7" + kReset + " vantors\x1b[0;2m\u00b2" + kReset +
                       " dravik, \x1b[0;2;4mloaded" + kReset + "."},
        MarkupCase{"BlackAfterErrorLabel",
                   "<font color=#666666><u>error</u><font color=#000000>: there is no one oped.",
                   "error: there is no one oped.", "\x1b[0;2;4merror" + kReset + ": there is no one oped."},
        MarkupCase{"NestedBoldItalic", "<b>a<i>b</i>c</b>d", "abcd",
                   "\x1b[0;1ma\x1b[0;1;3mb\x1b[0;1mc" + kReset + "d"},
        MarkupCase{"CountInParentheses", "(<b><font color=#666666>3</b><font color=#000001>).", "(3).",
                   "(\x1b[0;1;2m3" + kReset + ")."},
        // Nothing stays on after the line: every open style is closed.
        MarkupCase{"UnclosedTags", "<u><b>open to the end", "open to the end",
                   "\x1b[0;1;4mopen to the end" + kReset},
        MarkupCase{"ClosingWhatNeverOpened", "</b></u>x</i>", "x", "x"},
        MarkupCase{"SilverPhrase", "<font color=#c0c0c0>bad words<font color=#000001> said", "bad words said",
                   "\x1b[0;38;5;103mbad words" + kReset + " said"},
        MarkupCase{"TagsIgnoreCaseAndQuotes", "<B><FONT COLOR=\"#666666\">x</B>", "x",
                   "\x1b[0;1;2mx" + kReset},
        MarkupCase{"FontClosePopsColour", "<font color=#666666>a<font face=\"arial\">b</font>c</font>d", "abcd",
                   "\x1b[0;2mabc" + kReset + "d"},
        MarkupCase{"ColourOutsideTheVocabulary", "<font color=#ff0000>red", "red", "red"},
        MarkupCase{"UnknownTagsAreText", "<blink>hi</blink> <br> <>", "<blink>hi</blink> <br> <>",
                   "<blink>hi</blink> <br> <>"},
        MarkupCase{"AngleBracketsInText", "a < b > c, x<b", "a < b > c, x<b", "a < b > c, x<b"},
        // Text from outside comes with its markup characters as references.
        MarkupCase{"CharacterReferences", "<u>&lt;b&gt;Zo</u> &amp;lt; &nbsp; a&b", "<b>Zo &lt; &nbsp; a&b",
                   "\x1b[0;4m<b>Zo" + kReset + " &lt; &nbsp; a&b"},
        MarkupCase{"TagCutOffAtTheEnd", "fine <font color=#666666", "fine <font color=#666666",
                   "fine <font color=#666666"},
        // The link announcement: the address runs after the tag's spaces, the
        // link never closes and its text shows the address already.
        MarkupCase{"LinkAnnouncement",
                   "<font color=#666666><u>vantors\u00b2</u><font color=#000001> linking:<a . href=  "
                   "http://x.org/a></u>  http://x.org/a<i>!</i>",
                   "vantors\u00b2 linking:  http://x.org/a!",
                   "\x1b[0;2;4mvantors\u00b2" + kReset + " linking:\x1b[0;4m  http://x.org/a\x1b[0;3;4m!" + kReset},
        MarkupCase{"LinkTextWithoutTheAddress", "see <a href=\"http://x.org\">here</a> now",
                   "see here (http://x.org) now", "see \x1b[0;4mhere (http://x.org)" + kReset + " now"},
        MarkupCase{"LinkWithoutAddress", "<a>text", "text", "\x1b[0;4mtext" + kReset}),
    [](const ::testing::TestParamInfo<MarkupCase>& param_info) { return std::string(param_info.param.name); });

TEST(MarkupPalette, SilverFallsBackToBrightBlackWithout256Colours) {
  const auto runs = ParseMarkup("<font color=#C0C0C0>s");
  EXPECT_EQ(RenderAnsi(runs, TerminalPalette{false}), "\x1b[0;90ms\x1b[0m");
}

TEST(MarkupPalette, NoBackgroundAndNoBlackForeground) {
  // Readable on dark and light backgrounds alike: no 4x/10x background and
  // no black foreground (30) anywhere in the vocabulary.
  const std::string all = RenderAnsi(ParseMarkup(
      "<font color=#000000>a<font color=#000001>b<font color=#666666>c<font color=#c0c0c0>d<b>e<i>f<u>g<a "
      "href=h>i"));
  for (std::size_t at = all.find("\x1b["); at != std::string::npos; at = all.find("\x1b[", at + 1)) {
    const std::string params = all.substr(at + 2, all.find('m', at) - at - 2);
    for (const char* bad : {";30", ";40", ";41", ";47", ";48", ";49", ";10"}) {
      EXPECT_EQ((";" + params + ";").find(std::string(bad) + ";"), std::string::npos) << params;
    }
  }
}

}  // namespace
}  // namespace vantors::sim
