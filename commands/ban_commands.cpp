#include "commands/ban_commands.h"

#include "core/bot.h"
#include "moderation/timed_bans.h"

namespace vantors {

void CmdBan(Bot& bot, const std::string& arg) { bot.Get<TimedBans>().Ban(arg); }
void CmdUnban(Bot& bot, const std::string& arg) { bot.Get<TimedBans>().Unban(arg); }
void CmdBansQuery(Bot& bot, const std::string&) { bot.Get<TimedBans>().TellBans(); }
void CmdMute(Bot& bot, const std::string& arg) { bot.Get<TimedBans>().Mute(arg); }
void CmdUnmute(Bot& bot, const std::string& arg) { bot.Get<TimedBans>().Unmute(arg); }

}  // namespace vantors
