#include "commands/strike_commands.h"

#include "core/bot.h"
#include "moderation/strikes.h"

namespace vantors {

void CmdWarn(Bot& bot, const std::string& arg) { bot.Get<Strikes>().Warn(arg); }
void CmdStrikesQuery(Bot& bot, const std::string& arg) { bot.Get<Strikes>().TellStrikes(arg); }
void CmdPardon(Bot& bot, const std::string& arg) { bot.Get<Strikes>().Pardon(arg); }

}  // namespace vantors
