// The owner's dispatch: which row a text reaches and what argument it gets.
#include "commands/command_table.h"

#include "commands/command_rules.h"

#include <gtest/gtest.h>

#include <set>

namespace vantors {
namespace {

struct DispatchCase {
  std::string text;       // already lowercased, as the engine passes it
  std::string literal;    // the row it must reach; empty: no row
  std::string argument;   // the argument it must get (computed even where unused)
};

class Dispatch : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(Dispatch, ReachesItsRowWithItsArgument) {
  const DispatchCase& c = GetParam();
  const CommandRow* row = FindCommand(c.text);
  if (c.literal.empty()) {
    EXPECT_EQ(row, nullptr) << "reached " << row->literal;
    return;
  }
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->literal, c.literal);
  EXPECT_EQ(RowArgument(*row, c.text), c.argument);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Dispatch,
    ::testing::Values(DispatchCase{".eject bob", ".eject ", "bob"},
                      DispatchCase{".eject", "", ""},
                      DispatchCase{".eject ", ".eject ", ""},
                      DispatchCase{".ejected?", ".ejected?", ""},
                      DispatchCase{".min", ".min", ""},
                      DispatchCase{".min ", "", ""},
                      DispatchCase{".minimize", "", ""},
                      DispatchCase{".exit ", "", ""},
                      DispatchCase{".oped?", ".oped?", ""},
                      DispatchCase{".imm?", ".imm?", ""},
                      DispatchCase{".imm? ", "", ""},
                      DispatchCase{".imm bo", ".imm ", "bo"},
                      DispatchCase{".idle at .idle lunch", ".idle ", "at lunch"},
                      DispatchCase{".idle brb .idle", ".idle ", "brb .idle"},
                      DispatchCase{".idle back .idle soon", ".idle ", "back soon"},
                      DispatchCase{".handle  x", ".handle ", " x"},
                      DispatchCase{".handle?", ".handle?", ""},
                      DispatchCase{".link here", ".link ", "  here"},
                      DispatchCase{".link a.link b", ".link ", "  a  b"},
                      DispatchCase{".deop nobody", ".deop *", "nobody"},
                      DispatchCase{".deop ", ".deop *", ""},
                      DispatchCase{".deop", "", ""},
                      DispatchCase{".unimm bo", ".unimm *", "bo"},
                      DispatchCase{".rpi x y", ".rpi *", "x y"},
                      DispatchCase{".rpe z", ".rpe *", "z"},
                      DispatchCase{".xim now", ".xim", " now"},
                      DispatchCase{".ccc", ".cc", "c"},
                      DispatchCase{".enabled", ".enable", "d"},
                      DispatchCase{".xallowunimm", ".xallowunimm", ""},
                      DispatchCase{".xallow all", "", ""},
                      DispatchCase{".aep badword", ".aep ", "badword"},
                      DispatchCase{".aep?", ".aep?", ""},
                      DispatchCase{".aepon?", ".aepon?", ""},
                      DispatchCase{".aip?", ".aip?", ""},
                      DispatchCase{".aipon?", ".aipon?", ""},
                      DispatchCase{"hello everyone", "", ""},
                      DispatchCase{"", "", ""}));

TEST(CommandTable, HasEveryRowOnceInOrder) {
  const auto table = CommandTable();
  ASSERT_EQ(table.size(), 77u);
  EXPECT_EQ(table.front().literal, ".eject ");
  EXPECT_EQ(table[16].literal, ".exit");
  EXPECT_EQ(table.back().literal, ".pioff");
  std::set<std::string_view> seen;
  for (const auto& row : table) EXPECT_TRUE(seen.insert(row.literal).second) << row.literal;
}

TEST(CommandTable, EveryRowIsReachable) {
  // No literal is a prefix of a later one, so its own literal (with the
  // pattern rows' star filled in) reaches every row.
  for (const auto& row : CommandTable()) {
    std::string text(row.literal);
    if (row.match == MatchRule::Pattern) text.back() = 'x';
    const CommandRow* found = FindCommand(text);
    ASSERT_NE(found, nullptr) << text;
    EXPECT_EQ(found->literal, row.literal) << text;
  }
}

TEST(CommandTable, SettleTimesAndRules) {
  for (const auto& row : CommandTable()) {
    if (row.match == MatchRule::Pattern || row.literal == ".exit") {
      EXPECT_EQ(row.settle, 0) << row.literal;
    } else {
      EXPECT_TRUE(row.settle == 1 || row.settle == 2) << row.literal;
    }
    if (row.match == MatchRule::Exact) {
      EXPECT_LT(row.literal.size(), 6u) << row.literal;
    }
  }
}

}  // namespace
}  // namespace vantors
