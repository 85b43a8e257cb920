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

}  // namespace
}  // namespace vantors::sim
