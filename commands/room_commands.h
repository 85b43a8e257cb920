#pragma once
// The owner's commands of the dispatch table: the room and the client.
#include <string>

namespace vantors {

class Bot;

void CmdPr(Bot& bot, const std::string& arg);
void CmdCloseChat(Bot& bot, const std::string& arg);
void CmdXim(Bot& bot, const std::string& arg);
void CmdImOn(Bot& bot, const std::string& arg);
void CmdImOff(Bot& bot, const std::string& arg);
void CmdHideWelcome(Bot& bot, const std::string& arg);
void CmdShowWelcome(Bot& bot, const std::string& arg);
void CmdClearChat(Bot& bot, const std::string& arg);
void CmdLink(Bot& bot, const std::string& arg);

}  // namespace vantors
