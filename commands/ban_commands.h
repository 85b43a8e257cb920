#pragma once
// The owner's extra commands of timed bans and mutes.
#include <string>

namespace vantors {

class Bot;

void CmdBan(Bot& bot, const std::string& arg);
void CmdUnban(Bot& bot, const std::string& arg);
void CmdBansQuery(Bot& bot, const std::string& arg);
void CmdMute(Bot& bot, const std::string& arg);
void CmdUnmute(Bot& bot, const std::string& arg);

}  // namespace vantors
