// The help list against the dispatch table: every help row that names a
// command reaches the row it names when the owner types that command.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "commands/command_rules.h"
#include "commands/help_list.h"

namespace vantors {
namespace {

// The row a help line names by its first word: the literal itself, or the
// literal that takes an argument after that word (".aep " for ".aep *",
// ".deop *" for ".deop * remove a operator").
const CommandRow* NamedRow(std::string_view word) {
  for (const CommandRow& row : CommandTable()) {
    if (row.permission != Permission::Owner) continue;
    const std::string_view lit = row.literal;
    if (lit == word) return &row;
    if (lit.size() == word.size() + 1 && lit.starts_with(word) && lit.back() == ' ') return &row;
    if (lit.size() == word.size() + 2 && lit.starts_with(word) && lit.ends_with(" *")) return &row;
  }
  return nullptr;
}

// What the owner types to use the command: with an argument where it takes one.
std::string Typed(const CommandRow& row, std::string_view word) {
  if (row.match == MatchRule::Pattern || row.literal.back() == ' ') return std::string(word) + " someone";
  return std::string(word);
}

TEST(HelpList, EveryNamedCommandReachesItsRow) {
  std::vector<std::string_view> names_nothing;
  std::set<std::string_view> named;
  for (std::string_view help : HelpList()) {
    const std::string_view word = help.substr(0, help.find(' '));
    const CommandRow* row = NamedRow(word);
    if (!row) {
      names_nothing.push_back(help);
      continue;
    }
    named.insert(row->literal);
    const std::string typed = Typed(*row, word);
    const auto reached = FindCommand(typed, Sender::Owner);
    ASSERT_TRUE(reached) << typed << " (help: " << help << ")";
    EXPECT_EQ(reached->row, row) << typed << " (help: " << help << ")";
  }
  // Written with a space inside, the help row's ".xallow all" is no command.
  EXPECT_EQ(names_nothing, std::vector<std::string_view>{".xallow all disables all extra commands for operators"});
  EXPECT_FALSE(FindCommand(".xallow all", Sender::Owner));
  // The classic rows that no help row names: ".link " has no help row, and
  // ".xallowall" is the one the help row above misspells. (The classic help
  // list names no extra command.)
  std::vector<std::string_view> unnamed;
  for (const CommandRow& row : CommandTable()) {
    if (row.permission == Permission::Owner && !row.extra && !named.contains(row.literal)) unnamed.push_back(row.literal);
  }
  EXPECT_EQ(unnamed, (std::vector<std::string_view>{".link ", ".xallowall"}));
}

// The list the main window shows, generated from the table's help texts,
// row for row and in this order.
TEST(HelpList, HasTheSeventySixRowsInStoredOrder) {
  const std::vector<std::string_view> stored = {
    ".adv - advertises vantor",
    ".aeoff - turns auto ejecter off",
    ".aeon - turns auto ejecter on",
    ".aep * - add auto eject phrase",
    ".aep? - show auto eject phrases",
    ".aepon?  -tell if auto ejector is running",
    ".aioff - turns auto ignore off",
    ".aion - turns auto ignore on",
    ".aip * - add auto ignore phrase",
    ".aip? - shows auto ignore phrases",
    ".aipon? - tell if auto ignore is funning or not",
    ".allowall enables all extra commands for operators",
    ".allowdeop allow operators to un-op operators",
    ".allowimm allows operators to immune users",
    ".allowop allows operators to op users",
    ".allowunimm allows operators to un-immune users",
    ".ape add someone to permi eject list (full sn)",
    ".api * add someone to permi ignor list (full sn)",
    ".caep - clears auto eject phrases",
    ".caip - clear auto ignore phrases",
    ".cc clear your chat bitch",
    ".cimm - clears immuned list",
    ".closechat - close the chat room for everyone",
    ".cmds? - tells how commands there are",
    ".coped - clears operator list",
    ".cpe clear permi eject list",
    ".cpi clear permi ignore list",
    ".deop * remove a operator",
    ".eject * - ejects person * by string",
    ".ejected? - tells number of people ejected",
    ".enable - allows operators to eject",
    ".exit - exits program",
    ".handle * - changes handle to *",
    ".handle? - tells your handle",
    ".hide - hides main iface",
    ".hwelc hides welcome window",
    ".idle * - goes idle with the reason",
    ".imm * - adds * to the immune list",
    ".imm? - scrolls all the people that immuned",
    ".imoff turns ims off",
    ".imon turns ims on",
    ".max - maximizes main iface",
    ".min - minimizes main iface",
    ".op * - adds * to the operator list",
    ".oped? - scrolls all operators",
    ".pe? shows permi eject list",
    ".peoff turns permi ejector off",
    ".peon turns permi ejector on",
    ".pi? shows permi ignore list",
    ".pioff turns permi ignore off",
    ".pion turns permi ignorer on",
    ".pr * - goes to private room *",
    ".recoff turns auto room recover off",
    ".recon turns auto room recover on",
    ".rpe * remove someone from permi eject list",
    ".rpi * remove someone from permi ignore list",
    ".saep - scrolls auto eject phrases",
    ".saip - scrolls auto ignore phrases",
    ".show - shows main iface",
    ".swelc shows the welcome window",
    ".uneject * - unejects * by string",
    ".unimm * remove a immuned user",
    ".unx * - unignore someone",
    ".x * - ignore someone",
    ".xaep - hides auto ejector",
    ".xaip - hides auto ignore phrases",
    ".xallow all disables all extra commands for operators",
    ".xallowdeop makes it so operators can't deop operators",
    ".xallowimm makes were operators may not immune",
    ".xallowop makes it so the can not op users",
    ".xallowunimm makes it so operators can't un-immune users",
    ".xenable",
    ".xidle - turns idler off",
    ".xim close im window",
    ".xpe hides permi eject list",
    ".xpi hides permi ignore list",
  };
  const auto help = HelpList();
  EXPECT_EQ(std::vector<std::string_view>(help.begin(), help.end()), stored);
}

}  // namespace
}  // namespace vantors
