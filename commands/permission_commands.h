#pragma once
// The owner's commands of the dispatch table: operator permissions.
#include <string>

namespace vantors {

class Bot;

void CmdAllowOp(Bot& bot, const std::string& arg);
void CmdXallowOp(Bot& bot, const std::string& arg);
void CmdAllowImm(Bot& bot, const std::string& arg);
void CmdXallowImm(Bot& bot, const std::string& arg);
void CmdAllowDeop(Bot& bot, const std::string& arg);
void CmdXallowDeop(Bot& bot, const std::string& arg);
void CmdAllowUnimm(Bot& bot, const std::string& arg);
void CmdXallowUnimm(Bot& bot, const std::string& arg);
void CmdAllowAll(Bot& bot, const std::string& arg);
void CmdXallowAll(Bot& bot, const std::string& arg);

}  // namespace vantors
