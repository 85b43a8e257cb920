// The owner's commands that grant and withdraw the operators' four extra
// permissions. The captions change first, in the order given, then the lines
// go out in order. Permissions are never saved.
#include "commands/permission_commands.h"

#include <initializer_list>
#include <string>

#include "core/announce.h"
#include "core/bot.h"

namespace vantors {

namespace {

void SetPermissions(Bot& bot, std::initializer_list<std::string*> flags, const char* value,
                    std::initializer_list<std::string_view> lines) {
  for (std::string* flag : flags) *flag = value;
  for (std::string_view line : lines) bot.Announce(line);
}

}  // namespace

void CmdAllowOp(Bot& bot, const std::string&) {
  SetPermissions(bot, {&bot.state().form1.Label9}, kAllowed,
                 {"operators may now op users<i>!</i>", "the command <font color=#666666> .op"});
}

void CmdXallowOp(Bot& bot, const std::string&) {
  SetPermissions(bot, {&bot.state().form1.Label9}, kWithheld, {kMayNotOp});
}

void CmdAllowImm(Bot& bot, const std::string&) {
  SetPermissions(bot, {&bot.state().form1.Label10}, kAllowed,
                 {"operators may now immune users<i>!</i>", "the command <font color=#666666> .imm"});
}

void CmdXallowImm(Bot& bot, const std::string&) {
  SetPermissions(bot, {&bot.state().form1.Label10}, kWithheld, {kMayNotImm});
}

void CmdAllowDeop(Bot& bot, const std::string&) {
  SetPermissions(bot, {&bot.state().form1.Label11}, kAllowed,
                 {"operators may now deop users<i>!</i>", "the command <font color=#666666> .deop"});
}

void CmdXallowDeop(Bot& bot, const std::string&) {
  SetPermissions(bot, {&bot.state().form1.Label11}, kWithheld, {kMayNotDeop});
}

void CmdAllowUnimm(Bot& bot, const std::string&) {
  SetPermissions(bot, {&bot.state().form1.Label12}, kAllowed,
                 {"operators may now un-immune users<i>!</i>", "the command <font color=#666666> .unimm"});
}

void CmdXallowUnimm(Bot& bot, const std::string&) {
  SetPermissions(bot, {&bot.state().form1.Label12}, kWithheld,
                 {kMayNotUnimm});
}

void CmdAllowAll(Bot& bot, const std::string&) {
  Form1State& f1 = bot.state().form1;
  SetPermissions(bot, {&f1.Label9, &f1.Label10, &f1.Label11, &f1.Label12}, kAllowed,
                 {"operators all extra commands or enabled<i>!</i>",
                  "the commands: <font color=#666666> .eject .uneject .imm .op .deop .unimm"});
}

void CmdXallowAll(Bot& bot, const std::string&) {
  Form1State& f1 = bot.state().form1;
  SetPermissions(bot, {&f1.Label9, &f1.Label10, &f1.Label11, &f1.Label12}, kWithheld,
                 {"operators all extra commands or disabled<i>!</i>",
                  "available commands: <font color=#666666> .eject .uneject"});
}

}  // namespace vantors
