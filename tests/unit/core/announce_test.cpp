// Text from outside inside the bot's lines: it shows as itself, carries no
// markup and ends no line.
#include "core/announce.h"

#include <gtest/gtest.h>

#include <string>

namespace vantors {
namespace {

TEST(EscapeMarkup, OutsideTextCarriesNoMarkupAndNoLineBreak) {
  struct Case {
    std::string text;
    std::string escaped;
  };
  for (const Case& c : {
           Case{"Bobby", "Bobby"},
           Case{"<b>big</b>", "&lt;b&gt;big&lt;/b&gt;"},
           Case{"</u><a href=x>", "&lt;/u&gt;&lt;a href=x&gt;"},
           Case{"fish &amp; chips", "fish &amp;amp; chips"},           // a reference stays text
           Case{"one\r\ntwo\tthree", "one  two three"},
           Case{"nel\xC2\x85" "end\x1B[2J", "nel end [2J"},             // NEL, ESC
           Case{"caf\xC3\xA9 \xC2\xA4\xC2\xB2", "caf\xC3\xA9 \xC2\xA4\xC2\xB2"},  // printable: kept
       }) {
    EXPECT_EQ(EscapeMarkup(c.text), c.escaped) << c.text;
  }
}

}  // namespace
}  // namespace vantors
