// Any bytes as a line the scenario player hands the headless bot: the parser
// accepts or refuses, never throws or crashes, and what it accepts is whole.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/e2e/bot/control_line.h"

namespace {

namespace e2e = vantors::win32::e2e;

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
  }
}

void CheckOperation(std::string_view line) {
  const e2e::Operation op = e2e::ParseOperation(line);
  Check(op.word.find(' ') == std::string::npos, "an operation is one word");
  Check(line == op.word || line == op.word + " " + op.arg, "an operation and its argument are the line");
  if (op.seconds) Check(op.word == "pause" && std::isfinite(*op.seconds) && *op.seconds >= 0, "a pause is a time");
  if (op.rounds) Check(op.word == "tick-cost" && *op.rounds >= 1 && *op.rounds <= 1'000'000, "rounds are bounded");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  CheckOperation(line);
  const auto parsed = e2e::ParseControlLine(line);
  if (!parsed) return 0;
  switch (parsed->verb) {
    case e2e::ControlVerb::Program:
      Check(vantors::sim::SideOf(parsed->program.verb) == vantors::sim::VerbSide::Program,
            "only the program's commands are taken");
      break;
    case e2e::ControlVerb::Op:
      Check(line.substr(3) == parsed->op && !parsed->op.empty(), "an operation is the rest of the line");
      break;
    case e2e::ControlVerb::Sync: {
      const auto again = e2e::ParseControlLine("sync " + std::to_string(parsed->sync_id) + " " +
                                               std::to_string(parsed->window));
      Check(again && again->sync_id == parsed->sync_id && again->window == parsed->window, "a sync reads back");
      break;
    }
    default:
      break;
  }
  return 0;
}
