#pragma once
// The owner's commands of the loose phrase match's allow list (allow.vnt):
// add, remove, show and clear, in the way of the phrase commands. They are
// extra commands ([extras] COMMANDS=extra).
#include <string>

namespace vantors {

class Bot;

void CmdAddAllowed(Bot& bot, const std::string& arg);
void CmdRemoveAllowed(Bot& bot, const std::string& arg);
void CmdScrollAllowed(Bot& bot, const std::string& arg);
void CmdClearAllowed(Bot& bot, const std::string& arg);

}  // namespace vantors
