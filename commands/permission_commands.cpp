// The owner's commands that grant and withdraw the operators' four extra
// commands. The grants change first, then the lines go out in order. Grants
// are never saved.
#include "commands/permission_commands.h"

#include <initializer_list>
#include <string>

#include "core/announce.h"
#include "moderation/operator_channel.h"
#include "core/bot.h"

namespace vantors {

namespace {

void SetGrants(Bot& bot, std::initializer_list<OperatorGrant> grants, bool granted,
               std::initializer_list<std::string_view> lines) {
  OperatorGrants& held = bot.Get<OperatorChannel>().grants();
  for (OperatorGrant grant : grants) held[grant] = granted;
  for (std::string_view line : lines) bot.Announce(line);
}

const std::initializer_list<OperatorGrant> kAll = {OperatorGrant::Op, OperatorGrant::Imm, OperatorGrant::Deop,
                                                   OperatorGrant::Unimm};

}  // namespace

void CmdAllowOp(Bot& bot, const std::string&) {
  SetGrants(bot, {OperatorGrant::Op}, true,
            {"operators may now op users<i>!</i>", "the command <font color=#666666> .op"});
}

void CmdXallowOp(Bot& bot, const std::string&) {
  SetGrants(bot, {OperatorGrant::Op}, false, {kMayNotOp});
}

void CmdAllowImm(Bot& bot, const std::string&) {
  SetGrants(bot, {OperatorGrant::Imm}, true,
            {"operators may now immune users<i>!</i>", "the command <font color=#666666> .imm"});
}

void CmdXallowImm(Bot& bot, const std::string&) {
  SetGrants(bot, {OperatorGrant::Imm}, false, {kMayNotImm});
}

void CmdAllowDeop(Bot& bot, const std::string&) {
  SetGrants(bot, {OperatorGrant::Deop}, true,
            {"operators may now deop users<i>!</i>", "the command <font color=#666666> .deop"});
}

void CmdXallowDeop(Bot& bot, const std::string&) {
  SetGrants(bot, {OperatorGrant::Deop}, false, {kMayNotDeop});
}

void CmdAllowUnimm(Bot& bot, const std::string&) {
  SetGrants(bot, {OperatorGrant::Unimm}, true,
            {"operators may now un-immune users<i>!</i>", "the command <font color=#666666> .unimm"});
}

void CmdXallowUnimm(Bot& bot, const std::string&) {
  SetGrants(bot, {OperatorGrant::Unimm}, false, {kMayNotUnimm});
}

void CmdAllowAll(Bot& bot, const std::string&) {
  SetGrants(bot, kAll, true,
            {"operators all extra commands or enabled<i>!</i>",
             "the commands: <font color=#666666> .eject .uneject .imm .op .deop .unimm"});
}

void CmdXallowAll(Bot& bot, const std::string&) {
  SetGrants(bot, kAll, false,
            {"operators all extra commands or disabled<i>!</i>",
             "available commands: <font color=#666666> .eject .uneject"});
}

}  // namespace vantors
