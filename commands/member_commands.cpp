// The commands that act on members, and the owner's switch of the
// operators' channel.
#include "commands/member_commands.h"

#include "core/bot.h"
#include "moderation/member_actions.h"
#include "moderation/operator_channel.h"
#include "moderation/operators.h"
#include "core/journal_acts.h"

namespace vantors {

void CmdEject(Bot& bot, const std::string& arg) {
  if (CheckRoomOwner(bot, journal::kEject, arg)) bot.Get<MemberActions>().EjectByFragment(arg);
}
void CmdUneject(Bot& bot, const std::string& arg) {
  if (CheckRoomOwner(bot, journal::kUneject, arg)) bot.Get<MemberActions>().UnejectByFragment(arg);
}
void CmdImm(Bot& bot, const std::string& arg) { ImmByFragment(bot, arg); }
void CmdOp(Bot& bot, const std::string& arg) { OpByFragment(bot, bot.Get<OperatorChannel>().grants(), arg); }
void CmdIgnore(Bot& bot, const std::string& arg) { bot.Get<MemberActions>().IgnoreByFragment(arg); }
void CmdUnignore(Bot& bot, const std::string& arg) { bot.Get<MemberActions>().UnignoreByFragment(arg); }
void CmdDeop(Bot& bot, const std::string& arg) { RemoveByFragment(bot, FragmentList::Operators, arg); }
void CmdUnimm(Bot& bot, const std::string& arg) { RemoveByFragment(bot, FragmentList::Immune, arg); }

void CmdEnable(Bot& bot, const std::string&) {
  bot.Announce("<font color=#666666><u>operator(s)</u><font color=#000001> commands have been enabled.");
  bot.Get<OperatorChannel>().SetOn(true);
}

void CmdXenable(Bot& bot, const std::string&) {
  bot.Announce("<font color=#666666><u>operator(s)</u><font color=#000001> commands have been disabled.");
  bot.Get<OperatorChannel>().SetOn(false);
}

}  // namespace vantors
