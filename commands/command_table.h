#pragma once
// The one command table: the owner's classic commands, his extra ones
// (present with COMMANDS=extra) and the six the operators may send through
// their channel, each a row. The first row of the sender's kind whose rule
// holds wins.
#include <span>
#include <string>
#include <string_view>

namespace vantors {

class Bot;

enum class MatchRule { Prefix, Exact, Pattern };
// Which text the match rule and the argument read: the line lowercased, or
// the line as typed; or the command word lowercased and the argument (a
// Tail) as typed, for a command whose argument holds words for the room.
enum class CaseRule { Lowered, AsTyped, ArgumentAsTyped };
// Remove: the text with every occurrence of the literal removed.
// Link: every ".link" replaced by one space.
// Tail: the text after the command word and its space.
// None: the handler takes no argument.
enum class ArgRule { None, Remove, Link, Tail };
// Who may send the command: the owner (through the owner engine), every
// operator, or an operator while the owner has granted that command.
enum class Permission { Owner, Operator, OperatorMayOp, OperatorMayImm, OperatorMayDeop, OperatorMayUnimm };

using CommandHandler = void (*)(Bot& bot, const std::string& argument);

struct CommandRow {
  std::string_view literal;
  MatchRule match;
  CaseRule case_rule;
  ArgRule arg;
  Permission permission;
  CommandHandler handler;
  double settle;          // seconds the line gate stays closed afterwards; 0: no settle step
  std::string_view help;  // the owner's help list row; empty: not listed
  bool extra;             // present only when [extras] COMMANDS=extra
};

std::span<const CommandRow> CommandTable();

}  // namespace vantors
