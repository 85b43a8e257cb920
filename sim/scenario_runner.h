#pragma once
// Plays a scenario on the in-memory client with virtual time and prints the
// event log on standard output.
#include <ostream>
#include <string>

#include "scenario/log_time.h"

namespace vantors::sim {

// Returns the exit status: 0 when the script was played to its end, 2 for a
// bad script (one line on `err`, nothing played).
int RunScenario(const std::string& script_path, const std::string& dir, std::ostream& out, std::ostream& err);

}  // namespace vantors::sim
