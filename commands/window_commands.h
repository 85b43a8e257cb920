#pragma once
// The owner's commands of the dispatch table: the main window.
#include <string>

namespace vantors {

class Bot;

void CmdMin(Bot& bot, const std::string& arg);
void CmdMax(Bot& bot, const std::string& arg);
void CmdHide(Bot& bot, const std::string& arg);
void CmdShow(Bot& bot, const std::string& arg);

}  // namespace vantors
