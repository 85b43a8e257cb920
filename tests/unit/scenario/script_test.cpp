// The scenario parser's verbs: each command line reaches its verb, the side
// that carries it out and its typed arguments.
#include "scenario/script.h"

#include <gtest/gtest.h>

#include <string>

namespace vantors::sim {
namespace {

struct VerbCase {
  const char* line;
  Verb verb;
  VerbSide side;
};

class Verbs : public ::testing::TestWithParam<VerbCase> {};

TEST_P(Verbs, EachLineReachesItsVerbAndSide) {
  const VerbCase& c = GetParam();
  ParseError error;
  const auto cmd = ParseCommandLine(c.line, 1, true, error);
  ASSERT_TRUE(cmd) << c.line << ": " << error.message;
  EXPECT_EQ(cmd->verb, c.verb) << c.line;
  EXPECT_EQ(SideOf(cmd->verb), c.side) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Scenario, Verbs,
    ::testing::Values(VerbCase{"signon Owner", Verb::SignOn, VerbSide::Client},
                      VerbCase{"set enter on", Verb::SetEnter, VerbSide::Client},
                      VerbCase{"set enter-delay 2", Verb::SetEnterDelay, VerbSide::Client},
                      VerbCase{"set enter-owner off", Verb::SetEnterOwner, VerbSide::Client},
                      VerbCase{"transcript-clear", Verb::TranscriptClear, VerbSide::Client},
                      VerbCase{"append  and more", Verb::Append, VerbSide::Client},
                      VerbCase{"transcript-trim 3", Verb::TranscriptTrim, VerbSide::Client},
                      VerbCase{"set transcript-cap 4096", Verb::SetTranscriptCap, VerbSide::Client},
                      VerbCase{"say Bob: hi", Verb::Say, VerbSide::Client},
                      VerbCase{"set send-limit 5/10", Verb::SetSendLimit, VerbSide::Client},
                      VerbCase{"wave 3 10 raid: hi", Verb::Wave, VerbSide::Client},
                      VerbCase{"file prefs.ini", Verb::File, VerbSide::Folder},
                      VerbCase{"dump oped.vnt", Verb::Dump, VerbSide::Folder},
                      VerbCase{"prompt", Verb::Prompt, VerbSide::Program},
                      VerbCase{"prompt-dismiss", Verb::PromptDismiss, VerbSide::Program},
                      VerbCase{"restart", Verb::Restart, VerbSide::Program},
                      VerbCase{"remove aeject 2", Verb::Remove, VerbSide::Program},
                      VerbCase{"state", Verb::State, VerbSide::Program},
                      VerbCase{"wait 0.5", Verb::Wait, VerbSide::Clock}));

TEST(VerbArguments, ClickAndRemoveAreTyped) {
  ParseError error;
  const auto minimise = ParseCommandLine("click minimise", 1, true, error);
  ASSERT_TRUE(minimise);
  EXPECT_EQ(minimise->click, ClickTarget::Minimise);
  const auto close = ParseCommandLine("click close", 1, true, error);
  ASSERT_TRUE(close);
  EXPECT_EQ(close->click, ClickTarget::Close);
  for (const auto& [text, list] : {std::pair{"remove operators 3", MenuList::Operators},
                                   std::pair{"remove immune 3", MenuList::Immune},
                                   std::pair{"remove aeject 3", MenuList::AutoEject},
                                   std::pair{"remove aignore 3", MenuList::AutoIgnore}}) {
    const auto cmd = ParseCommandLine(text, 1, true, error);
    ASSERT_TRUE(cmd) << text;
    EXPECT_EQ(cmd->list, list) << text;
    EXPECT_EQ(cmd->number, 3) << text;
  }
}

TEST(VerbArguments, TranscriptChangesTakeTextAndCounts) {
  ParseError error;
  const auto append = ParseCommandLine("append  and more ", 1, true, error);
  ASSERT_TRUE(append);
  EXPECT_EQ(append->arg, " and more ");  // exactly as written after the one space
  const auto trim = ParseCommandLine("transcript-trim 0", 1, true, error);
  ASSERT_TRUE(trim);
  EXPECT_EQ(trim->number, 0);
  const auto cap = ParseCommandLine("set transcript-cap 65536", 1, true, error);
  ASSERT_TRUE(cap);
  EXPECT_EQ(cap->number, 65536);
  for (const char* bad : {"append", "transcript-trim", "transcript-trim -1", "transcript-trim 2x",
                          "set transcript-cap 1.5", "set transcript-cap 99999999999"}) {
    EXPECT_FALSE(ParseCommandLine(bad, 1, true, error)) << bad;
  }
}

TEST(VerbArguments, SendLimitTakesLinesPerSecondsOrOff) {
  ParseError error;
  const auto limit = ParseCommandLine("set send-limit 5/2.5", 1, true, error);
  ASSERT_TRUE(limit);
  EXPECT_EQ(limit->number, 5);
  EXPECT_DOUBLE_EQ(limit->seconds, 2.5);
  const auto off = ParseCommandLine("set send-limit off", 1, true, error);
  ASSERT_TRUE(off);
  EXPECT_EQ(off->number, 0);
  for (const char* bad : {"set send-limit", "set send-limit 5", "set send-limit 0/10", "set send-limit 5/0",
                          "set send-limit 5/x", "set send-limit /10", "set send-limit -5/10"}) {
    EXPECT_FALSE(ParseCommandLine(bad, 1, true, error)) << bad;
  }
}

TEST(VerbArguments, WaveNamesItsMembersAndSpreadsThemOverItsSpan) {
  ParseError error;
  const auto wave = ParseCommandLine("wave 4 10 raid: buy: now ", 1, true, error);
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->name, "raid");
  EXPECT_EQ(wave->text, "buy: now ");  // the text runs from the first ": " to the end
  const auto members = WaveMembers(*wave);
  ASSERT_EQ(members.size(), 4u);
  EXPECT_EQ(members[0].name, "raid01");
  EXPECT_EQ(members[3].name, "raid04");
  EXPECT_DOUBLE_EQ(members[0].after, 0);
  EXPECT_DOUBLE_EQ(members[1].after, 2.5);
  EXPECT_DOUBLE_EQ(members[3].after, 7.5);
  // As many digits as the count needs.
  const auto big = ParseCommandLine("wave 120 60 r: x", 1, true, error);
  ASSERT_TRUE(big);
  EXPECT_EQ(WaveMembers(*big).front().name, "r001");
  EXPECT_EQ(WaveMembers(*big).back().name, "r120");
  for (const char* bad : {"wave", "wave 3", "wave 3 10", "wave 3 10 raid", "wave 0 10 raid: x", "wave 3 ten raid: x",
                          "wave 3 10 : x"}) {
    EXPECT_FALSE(ParseCommandLine(bad, 1, true, error)) << bad;
  }
}

}  // namespace
}  // namespace vantors::sim
