#include "commands/help_list.h"

#include <algorithm>
#include <vector>

#include "commands/command_table.h"

namespace vantors {

std::span<const std::string_view> HelpList() {
  // The help texts of the owner's classic rows, in byte order.
  static const std::vector<std::string_view> list = [] {
    std::vector<std::string_view> rows;
    for (const CommandRow& row : CommandTable()) {
      if (row.permission == Permission::Owner && !row.extra && !row.help.empty()) rows.push_back(row.help);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
  }();
  return list;
}

}  // namespace vantors
