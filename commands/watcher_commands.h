#pragma once
// The owner's commands of the dispatch table: list windows and watchers.
#include <string>

namespace vantors {

class Bot;

void CmdShowAutoEject(Bot& bot, const std::string& arg);
void CmdHideAutoEject(Bot& bot, const std::string& arg);
void CmdShowAutoIgnore(Bot& bot, const std::string& arg);
void CmdHideAutoIgnore(Bot& bot, const std::string& arg);
void CmdShowPermEject(Bot& bot, const std::string& arg);
void CmdHidePermEject(Bot& bot, const std::string& arg);
void CmdShowPermIgnore(Bot& bot, const std::string& arg);
void CmdHidePermIgnore(Bot& bot, const std::string& arg);
void CmdAutoEjectOn(Bot& bot, const std::string& arg);
void CmdAutoEjectOff(Bot& bot, const std::string& arg);
void CmdAutoIgnoreOn(Bot& bot, const std::string& arg);
void CmdAutoIgnoreOff(Bot& bot, const std::string& arg);
void CmdPermEjectOn(Bot& bot, const std::string& arg);
void CmdPermEjectOff(Bot& bot, const std::string& arg);
void CmdPermIgnoreOn(Bot& bot, const std::string& arg);
void CmdPermIgnoreOff(Bot& bot, const std::string& arg);
void CmdAutoEjectQuery(Bot& bot, const std::string& arg);
void CmdAutoIgnoreQuery(Bot& bot, const std::string& arg);

}  // namespace vantors
