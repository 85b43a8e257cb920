#pragma once
// The owner's commands of the dispatch table: lists.
#include <string>

namespace vantors {

class Bot;

void CmdScrollOperators(Bot& bot, const std::string& arg);
void CmdScrollImmune(Bot& bot, const std::string& arg);
void CmdScrollAutoIgnore(Bot& bot, const std::string& arg);
void CmdScrollAutoEject(Bot& bot, const std::string& arg);
void CmdClearImmune(Bot& bot, const std::string& arg);
void CmdClearOperators(Bot& bot, const std::string& arg);
void CmdClearAutoIgnore(Bot& bot, const std::string& arg);
void CmdClearAutoEject(Bot& bot, const std::string& arg);
void CmdClearPermEject(Bot& bot, const std::string& arg);
void CmdClearPermIgnore(Bot& bot, const std::string& arg);
void CmdAddAutoEject(Bot& bot, const std::string& arg);
void CmdAddAutoIgnore(Bot& bot, const std::string& arg);
void CmdAddPermEject(Bot& bot, const std::string& arg);
void CmdAddPermIgnore(Bot& bot, const std::string& arg);
void CmdRemovePermIgnore(Bot& bot, const std::string& arg);
void CmdRemovePermEject(Bot& bot, const std::string& arg);

}  // namespace vantors
