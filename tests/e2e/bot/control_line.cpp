#include "tests/e2e/bot/control_line.h"

#include <charconv>
#include <cmath>

namespace vantors::win32::e2e {

namespace {

// The whole of `text` as a number, or nothing.
template <typename T>
std::optional<T> NumberOf(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::pair<std::string_view, std::string_view> WordAndRest(std::string_view line) {
  const std::size_t space = line.find(' ');
  if (space == std::string_view::npos) return {line, {}};
  return {line.substr(0, space), line.substr(space + 1)};
}

}  // namespace

std::optional<ControlLine> ParseControlLine(std::string_view line) {
  const auto [word, arg] = WordAndRest(line);
  ControlLine out;
  if (word == "epoch") {
    const auto epoch = NumberOf<std::int64_t>(arg);
    if (!epoch) return std::nullopt;
    out.verb = ControlVerb::Epoch;
    out.epoch = *epoch;
  } else if (word == "op") {
    if (WordAndRest(arg).first.empty()) return std::nullopt;
    out.verb = ControlVerb::Op;
    out.op = std::string(arg);
  } else if (word == "sync") {
    const auto [id_text, window_text] = WordAndRest(arg);
    const auto id = NumberOf<std::uint64_t>(id_text);
    const auto window = NumberOf<std::uint32_t>(window_text);
    if (!id || !window) return std::nullopt;
    out.verb = ControlVerb::Sync;
    out.sync_id = *id;
    out.window = *window;
  } else if (line == "quit") {
    out.verb = ControlVerb::Quit;
  } else {
    sim::ParseError error;
    auto cmd = sim::ParseCommandLine(line, 0, false, error);
    if (!cmd || sim::SideOf(cmd->verb) != sim::VerbSide::Program) return std::nullopt;
    out.verb = ControlVerb::Program;
    out.program = std::move(*cmd);
  }
  return out;
}

Operation ParseOperation(std::string_view op) {
  const auto [word, arg] = WordAndRest(op);
  Operation out{std::string(word), std::string(arg), std::nullopt, std::nullopt};
  if (word == "pause") {
    // Plain decimals: no sign, no exponent, no infinity.
    const auto seconds = NumberOf<double>(arg);
    if (seconds && arg.find_first_not_of("0123456789.") == std::string_view::npos && std::isfinite(*seconds)) {
      out.seconds = seconds;
    }
  } else if (word == "tick-cost") {
    const auto rounds = NumberOf<int>(arg);
    if (rounds && *rounds >= 1 && *rounds <= 1'000'000) out.rounds = rounds;
  }
  return out;
}

}  // namespace vantors::win32::e2e
