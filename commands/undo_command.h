#pragma once
// The owner's extra command that undoes the bot's last act.
#include <string>

namespace vantors {

class Bot;

void CmdUndo(Bot& bot, const std::string& arg);

}  // namespace vantors
