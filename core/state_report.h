#pragma once
// The bot's state as "KEY=VALUE" lines, in the order the scenario log gives
// them: the simulator's and the Windows test bot's `state` both print these.
#include <string>
#include <vector>

namespace vantors {

class Bot;

std::vector<std::string> StateReport(Bot& bot);

}  // namespace vantors
