#pragma once
// How a row of the command table is matched against a line and what
// argument it hands its handler.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "commands/command_table.h"

namespace vantors {

// Whose line is looked up: the owner's rows, or the operators'.
enum class Sender { Owner, Operator };

// Whether the rule of `row` holds for `text` (already in the row's case).
bool RowMatches(const CommandRow& row, std::string_view text);
// The row's argument for `text` (already in the row's case).
std::string RowArgument(const CommandRow& row, std::string_view text);

struct FoundCommand {
  const CommandRow* row = nullptr;
  std::string argument;
};
// The first row of `table` for `sender` whose rule holds for the line
// `typed`, with its argument; the rows of extra commands count only when
// `extras` is on.
std::optional<FoundCommand> FindCommand(std::span<const CommandRow> table, std::string_view typed, Sender sender,
                                        bool extras);
// The same in the bot's command table; the extra commands count when
// `extras` is on ([extras] COMMANDS=extra).
inline std::optional<FoundCommand> FindCommand(std::string_view typed, Sender sender, bool extras = false) {
  return FindCommand(CommandTable(), typed, sender, extras);
}

}  // namespace vantors
