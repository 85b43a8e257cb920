#pragma once
// The owner's commands of the dispatch table: status.
#include <string>

namespace vantors {

class Bot;

void CmdHandle(Bot& bot, const std::string& arg);
void CmdHandleQuery(Bot& bot, const std::string& arg);
void CmdIdle(Bot& bot, const std::string& arg);
void CmdXidle(Bot& bot, const std::string& arg);
void CmdExit(Bot& bot, const std::string& arg);
void CmdCmdsQuery(Bot& bot, const std::string& arg);
void CmdAdv(Bot& bot, const std::string& arg);
void CmdEjectedQuery(Bot& bot, const std::string& arg);
void CmdRecon(Bot& bot, const std::string& arg);
void CmdRecoff(Bot& bot, const std::string& arg);

}  // namespace vantors
