// The op command's commands line for every combination of the four operator
// permissions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "moderation/operator_channel.h"
#include "moderation/operators.h"
#include "tests/support/bot_room.h"

namespace vantors {
namespace {

using test_support::BotRoom;

struct PermissionCase {
  bool op, imm, deop, unimm;
  std::string commands;  // what follows "the commands: <font color=#666666>"
};

class OpCommandsLine : public ::testing::TestWithParam<PermissionCase> {};

TEST_P(OpCommandsLine, EveryCombinationAnnouncesAndKeepsTheNewOperator) {
  const PermissionCase& c = GetParam();
  BotRoom<> room;
  const OperatorGrants grants{c.op, c.imm, c.deop, c.unimm};
  room.bot().lists().Assign(ListId::Operators, {"Al"});
  room.client().Join("Bob");
  OpByFragment(room.bot(), grants, "bo");
  EXPECT_EQ(room.TakeSent(),
            (std::vector<std::string>{
                "<font color=#666666>Bob<font color=#000001> is now a operator (<b><font color=#666666>2<font color=#000001></b>).",
                "the commands: <font color=#666666>" + c.commands}));
  EXPECT_EQ(room.bot().lists().Get(ListId::Operators), (List{"Al", "Bob"}));
  EXPECT_EQ(room.ReadFile("oped.vnt"), "Al\r\nBob\r\n");
}

// The first eight are the table's own lines (op and imm in their own order);
// the other eight name eject and uneject, then each granted command.
INSTANTIATE_TEST_SUITE_P(
    Permissions, OpCommandsLine,
    ::testing::Values(PermissionCase{true, true, false, false, " .eject .uneject .op .imm"},
                      PermissionCase{true, false, false, false, " .eject .uneject .op"},
                      PermissionCase{false, true, false, false, " .eject .uneject .imm"},
                      PermissionCase{true, true, true, true, " .eject .uneject .imm .op .deop .unimm"},
                      PermissionCase{true, true, true, false, " .eject .uneject .imm .op .deop"},
                      PermissionCase{true, true, false, true, " .eject .uneject .imm .op .unimm"},
                      PermissionCase{false, false, false, false, " .eject .uneject"},
                      PermissionCase{false, true, false, true, " .eject .uneject .imm .unimm"},
                      PermissionCase{false, false, true, false, " .eject .uneject .deop"},
                      PermissionCase{false, false, false, true, " .eject .uneject .unimm"},
                      PermissionCase{false, false, true, true, " .eject .uneject .deop .unimm"},
                      PermissionCase{true, false, true, false, " .eject .uneject .op .deop"},
                      PermissionCase{true, false, false, true, " .eject .uneject .op .unimm"},
                      PermissionCase{true, false, true, true, " .eject .uneject .op .deop .unimm"},
                      PermissionCase{false, true, true, false, " .eject .uneject .imm .deop"},
                      PermissionCase{false, true, true, true, " .eject .uneject .imm .deop .unimm"}));

TEST(OpCommand, OppingAnOperatorAgainCountsTheSecondCopy) {
  BotRoom<> room;
  room.bot().lists().Assign(ListId::Operators, {"Bob"});
  room.client().Join("Bob");
  OpByFragment(room.bot(), OperatorGrants{}, "BOB");
  const auto sent = room.TakeSent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0],
            "<font color=#666666>Bob<font color=#000001> is now a operator (<b><font color=#666666>2<font color=#000001></b>).");
  EXPECT_EQ(room.bot().lists().Get(ListId::Operators), List{"Bob"});
}

}  // namespace
}  // namespace vantors
