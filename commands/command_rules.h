#pragma once
// How a row of the dispatch table is matched against a line and what
// argument it hands its handler.
#include <string>
#include <string_view>

#include "commands/command_table.h"

namespace vantors {

// Whether the rule of `row` holds for `text` (already lowercased).
bool RowMatches(const CommandRow& row, std::string_view text);
// The row's argument for `text`.
std::string RowArgument(const CommandRow& row, std::string_view text);
// The first row that matches, or nullptr.
const CommandRow* FindCommand(std::string_view text);

}  // namespace vantors
