#pragma once
// The main window's help list of the owner's commands.
#include <span>
#include <string_view>

namespace vantors {

// The 76 fixed rows in stored order.
std::span<const std::string_view> HelpList();

}  // namespace vantors
