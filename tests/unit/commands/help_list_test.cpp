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
    const CommandRow* reached = FindCommand(typed);
    ASSERT_NE(reached, nullptr) << typed << " (help: " << help << ")";
    EXPECT_EQ(reached->literal, row->literal) << typed << " (help: " << help << ")";
  }
  // Written with a space inside, the help row's ".xallow all" is no command.
  EXPECT_EQ(names_nothing, std::vector<std::string_view>{".xallow all disables all extra commands for operators"});
  EXPECT_EQ(FindCommand(".xallow all"), nullptr);
  // The table rows that no help row names: ".link " has no help row, and
  // ".xallowall" is the one the help row above misspells.
  std::vector<std::string_view> unnamed;
  for (const CommandRow& row : CommandTable()) {
    if (!named.contains(row.literal)) unnamed.push_back(row.literal);
  }
  EXPECT_EQ(unnamed, (std::vector<std::string_view>{".link ", ".xallowall"}));
}

TEST(HelpList, HasTheSeventySixRowsInStoredOrder) {
  const auto help = HelpList();
  ASSERT_EQ(help.size(), 76u);
  EXPECT_EQ(help.front(), ".adv - advertises vantor");
  EXPECT_EQ(help[45].substr(0, 4), ".pe?");
  EXPECT_EQ(help.back(), ".xpi hides permi ignore list");
}

}  // namespace
}  // namespace vantors
