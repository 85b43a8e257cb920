#pragma once
// The owner's dispatch table: 77 rows in their order. The first row whose
// rule holds for the lowercased text wins.
#include <span>
#include <string>
#include <string_view>

namespace vantors {

class Bot;

enum class MatchRule { Prefix, Exact, Pattern };
// Remove: the text with every occurrence of the literal removed.
// Link: every ".link" replaced by one space.
// Tail: the text after the command word and its space.
// None: the handler takes no argument.
enum class ArgRule { None, Remove, Link, Tail };

using CommandHandler = void (*)(Bot& bot, const std::string& argument);

struct CommandRow {
  std::string_view literal;
  MatchRule match;
  ArgRule arg;
  CommandHandler handler;
  double settle;  // seconds the line gate stays closed afterwards; 0: no settle step
};

std::span<const CommandRow> CommandTable();

}  // namespace vantors
