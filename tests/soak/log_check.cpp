#include "tests/soak/log_check.h"

#include <algorithm>
#include <fstream>
#include <tuple>

#include "base/event_loop.h"
#include "scenario/script.h"
#include "sim/scenario_runner.h"
#include "tests/soak/invariant_checker.h"

namespace vantors::soak {

namespace {

struct Step {
  Micros at = 0;
  int order = 0;          // commands before events of the same time, then as read
  sim::ScriptCommand cmd;  // a command when event is empty
  std::string event;
};

// "12.345 eject: Bob": the time in whole microseconds and the event.
bool ParseLogLine(const std::string& line, Micros& at, std::string& event) {
  const std::size_t space = line.find(' ');
  if (space == std::string::npos) return false;
  try {
    at = SecondsToMicros(std::stod(line.substr(0, space)));
  } catch (...) {
    return false;
  }
  event = line.substr(space + 1);
  return true;
}

}  // namespace

LogCheckResult CheckLogs(const std::string& scenario_path, const std::vector<std::string>& log_paths) {
  LogCheckResult result;
  std::vector<Step> steps;
  int order = 0;
  {
    std::ifstream in(scenario_path, std::ios::binary);
    sim::ScriptReader reader(in);
    sim::ScriptCommand cmd;
    sim::ParseError error;
    Micros now = 0;
    while (reader.Next(cmd, error)) {
      if (cmd.word == "wait") {
        now += SecondsToMicros(cmd.seconds);
      } else {
        steps.push_back(Step{now, order++, cmd, {}});
      }
    }
    if (reader.failed() || !in.eof()) {
      result.ok = false;
      result.failure = scenario_path + ":" + std::to_string(error.line) + ": " + error.message;
      return result;
    }
    result.hours = static_cast<double>(now) / 3.6e9;
  }
  for (const auto& path : log_paths) {
    std::ifstream in(path, std::ios::binary);
    std::string line, event;
    Micros at = 0;
    while (std::getline(in, line)) {
      if (ParseLogLine(line, at, event)) steps.push_back(Step{at, order++, {}, event});
    }
  }
  std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) {
    return std::make_tuple(a.at, a.event.empty() ? 0 : 1, a.order) <
           std::make_tuple(b.at, b.event.empty() ? 0 : 1, b.order);
  });
  InvariantChecker checker;
  for (const Step& step : steps) {
    try {
      if (step.event.empty()) {
        checker.BeforeCommand(step.cmd, nullptr, step.at);
      } else {
        checker.OnEvent(step.event, nullptr, step.at);
      }
    } catch (const InvariantBroken& broken) {
      result.ok = false;
      result.failure = "at " + sim::FormatLogTime(step.at) + " s: " + broken.what;
      break;
    }
  }
  result.acts = checker.acts();
  result.checks = checker.checks();
  return result;
}

}  // namespace vantors::soak
