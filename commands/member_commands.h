#pragma once
// The owner's commands of the dispatch table: members.
#include <string>

namespace vantors {

class Bot;

void CmdEject(Bot& bot, const std::string& arg);
void CmdUneject(Bot& bot, const std::string& arg);
void CmdImm(Bot& bot, const std::string& arg);
void CmdOp(Bot& bot, const std::string& arg);
void CmdIgnore(Bot& bot, const std::string& arg);
void CmdUnignore(Bot& bot, const std::string& arg);
void CmdDeop(Bot& bot, const std::string& arg);
void CmdUnimm(Bot& bot, const std::string& arg);
void CmdEnable(Bot& bot, const std::string& arg);
void CmdXenable(Bot& bot, const std::string& arg);

}  // namespace vantors
