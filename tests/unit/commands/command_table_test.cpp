// The one command table: which row a line of the owner or of an operator
// reaches and what argument it gets.
#include "commands/command_table.h"

#include "commands/command_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace vantors {
namespace {

struct DispatchCase {
  std::string text;       // as typed
  std::string literal;    // the row it must reach; empty: no row
  std::string argument;   // the argument it must get (computed even where unused)
};

class Dispatch : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(Dispatch, ReachesItsRowWithItsArgument) {
  const DispatchCase& c = GetParam();
  const auto found = FindCommand(c.text, Sender::Owner);
  if (c.literal.empty()) {
    EXPECT_FALSE(found) << "reached " << found->row->literal;
    return;
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(found->row->literal, c.literal);
  EXPECT_EQ(found->row->permission, Permission::Owner);
  EXPECT_EQ(found->argument, c.argument);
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
                      DispatchCase{".EJECT Bob", ".eject ", "bob"},
                      DispatchCase{".Op Bob", ".op ", "bob"},
                      DispatchCase{"hello everyone", "", ""},
                      DispatchCase{"", "", ""}));

// An operator's eject, uneject, op and imm compare and keep the line as
// typed; deop and unimmune are recognised in any case and take the rest
// lowercased; nothing else is an operator's command.
struct OperatorCase {
  std::string text;
  std::string literal;  // empty: no row
  Permission permission;
  std::string argument;
};

TEST(CommandTable, AnOperatorsLineReachesTheOperatorsRows) {
  const OperatorCase cases[] = {
      {".eject Bob", ".eject ", Permission::Operator, "Bob"},
      {".EJECT Bob", "", Permission::Operator, ""},
      {".uneject Bo .uneject b", ".uneject ", Permission::Operator, "Bo b"},
      {".op Zoe", ".op ", Permission::OperatorMayOp, "Zoe"},
      {".Op Zoe", "", Permission::Operator, ""},
      {".imm Zoe", ".imm ", Permission::OperatorMayImm, "Zoe"},
      {".DEOP Zoe", ".deop *", Permission::OperatorMayDeop, "zoe"},
      {".Unimm Zoe", ".unimm *", Permission::OperatorMayUnimm, "zoe"},
      {".enable", "", Permission::Operator, ""},
      {".exit", "", Permission::Operator, ""},
  };
  for (const OperatorCase& c : cases) {
    const auto found = FindCommand(c.text, Sender::Operator);
    if (c.literal.empty()) {
      EXPECT_FALSE(found) << c.text << " reached " << found->row->literal;
      continue;
    }
    ASSERT_TRUE(found) << c.text;
    EXPECT_EQ(found->row->literal, c.literal) << c.text;
    EXPECT_EQ(found->row->permission, c.permission) << c.text;
    EXPECT_EQ(found->argument, c.argument) << c.text;
    EXPECT_EQ(found->row->settle, 0) << c.text;
  }
}

void NoHandler(Bot&, const std::string&) {}

TEST(CommandTable, AnExtraRowCountsOnlyWithExtraCommands) {
  const CommandRow table[] = {
      {".strike ", MatchRule::Prefix, CaseRule::Lowered, ArgRule::Remove, Permission::Owner, NoHandler, 2, "", true},
      {".st", MatchRule::Prefix, CaseRule::Lowered, ArgRule::None, Permission::Owner, NoHandler, 2, "", false},
  };
  const auto classic = FindCommand(table, ".strike bob", Sender::Owner, false);
  ASSERT_TRUE(classic);
  EXPECT_EQ(classic->row->literal, ".st");
  const auto extra = FindCommand(table, ".strike bob", Sender::Owner, true);
  ASSERT_TRUE(extra);
  EXPECT_EQ(extra->row->literal, ".strike ");
  EXPECT_EQ(extra->argument, "bob");
  EXPECT_FALSE(FindCommand(table, ".strike bob", Sender::Operator, true));
}

// A row whose words are for the room matches its word in any case and keeps
// the argument as typed.
TEST(CommandTable, AnArgumentAsTypedKeepsItsCase) {
  const CommandRow table[] = {
      {".warn ", MatchRule::Prefix, CaseRule::ArgumentAsTyped, ArgRule::Tail, Permission::Owner, NoHandler, 1, "", true},
  };
  const auto found = FindCommand(table, ".WaRN Bo Said ÄRGER", Sender::Owner, true);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->argument, " Bo Said ÄRGER");
}

TEST(CommandTable, HasEveryRowOnceInOrder) {
  std::vector<const CommandRow*> owner;
  std::set<std::string_view> owners_seen;
  std::set<std::string_view> operators_seen;
  for (const auto& row : CommandTable()) {
    if (row.extra) continue;
    auto& seen = row.permission == Permission::Owner ? owners_seen : operators_seen;
    EXPECT_TRUE(seen.insert(row.literal).second) << row.literal;
    if (row.permission == Permission::Owner) owner.push_back(&row);
  }
  ASSERT_EQ(owner.size(), 77u);
  EXPECT_EQ(owner.front()->literal, ".eject ");
  EXPECT_EQ(owner[16]->literal, ".exit");
  EXPECT_EQ(owner.back()->literal, ".pioff");
  EXPECT_EQ(operators_seen.size(), 6u);
}

TEST(CommandTable, EveryRowIsReachable) {
  // No literal is a prefix of a later one, so its own literal (with the
  // pattern rows' star filled in) reaches every row.
  for (const auto& row : CommandTable()) {
    std::string text(row.literal);
    if (row.match == MatchRule::Pattern) text.back() = 'x';
    const auto found = FindCommand(text, row.permission == Permission::Owner ? Sender::Owner : Sender::Operator, true);
    ASSERT_TRUE(found) << text;
    EXPECT_EQ(found->row, &row) << text;
  }
}

// An extra command changes the meaning of no classic line: its literal
// begins with no classic prefix row's literal, and without COMMANDS=extra
// its lines reach no row at all.
TEST(CommandTable, ExtraRowsLeaveTheClassicCommandsAlone) {
  std::size_t extras = 0;
  for (const auto& extra : CommandTable()) {
    if (!extra.extra) continue;
    ++extras;
    for (const auto& classic : CommandTable()) {
      if (classic.extra || classic.match != MatchRule::Prefix) continue;
      EXPECT_FALSE(extra.literal.starts_with(classic.literal)) << extra.literal << " / " << classic.literal;
    }
    EXPECT_FALSE(FindCommand(std::string(extra.literal) + "x", Sender::Owner)) << extra.literal;
  }
  EXPECT_GE(extras, 4u);
}

TEST(CommandTable, SettleTimesAndRules) {
  for (const auto& row : CommandTable()) {
    if (row.match == MatchRule::Pattern || row.literal == ".exit" || row.permission != Permission::Owner) {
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
