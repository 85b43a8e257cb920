#pragma once
// The owner's extra commands of strikes.
#include <string>

namespace vantors {

class Bot;

void CmdWarn(Bot& bot, const std::string& arg);
void CmdStrikesQuery(Bot& bot, const std::string& arg);
void CmdPardon(Bot& bot, const std::string& arg);

}  // namespace vantors
