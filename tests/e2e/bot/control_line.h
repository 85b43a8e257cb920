#pragma once
// The lines the scenario player hands the headless bot, one a WM_COPYDATA
// message (tools/standin-client/e2e_protocol.h), read into what they ask.
// Free of Windows headers, so that the fuzzers build it natively. Nothing
// here throws; a line that is none of these reads as nothing, and the bot
// refuses it.
//
//   a command of the program's side of the scenario language
//       (start, restart, click, remove, state, prompt, prompt-dismiss)
//   epoch COUNTER            the common start, a performance counter value
//   op OPERATION [ARGUMENT]  one port operation, its result written to the log
//   sync ID WINDOW           answered once what came before it has run
//   quit
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "scenario/script.h"

namespace vantors::win32::e2e {

enum class ControlVerb { Program, Epoch, Op, Sync, Quit };

struct ControlLine {
  ControlVerb verb = ControlVerb::Quit;
  sim::ScriptCommand program;  // Program: the command
  std::int64_t epoch = 0;      // Epoch
  std::string op;              // Op: the operation and its argument, as handed over
  std::uint64_t sync_id = 0;   // Sync
  std::uint32_t window = 0;    // Sync: the player's window
};

std::optional<ControlLine> ParseControlLine(std::string_view line);

// One port operation: its word, its argument as written, and the number that
// "pause SECONDS" (a time of at least 0) and "tick-cost N" (1 to 1,000,000
// rounds) take, when the argument is one.
struct Operation {
  std::string word;
  std::string arg;
  std::optional<double> seconds;
  std::optional<int> rounds;
};

Operation ParseOperation(std::string_view op);

}  // namespace vantors::win32::e2e
