#pragma once
// The main window's help list of the owner's commands.
#include <span>
#include <string_view>

namespace vantors {

// The help rows of the owner's commands in the command table, sorted: 76
// rows, ".link" having none.
std::span<const std::string_view> HelpList();

}  // namespace vantors
