#pragma once
// The six list files: one item a line, CR LF, code page 1252 on disk.
#include <filesystem>
#include <cstddef>
#include <string>
#include <vector>

namespace vantors {

// Appends the items of the file to `list`. A missing file leaves the list
// unchanged. Each item loses the service's mail-domain suffix; returns how
// many suffixes were removed (the bot gives its event loop a turn for each).
std::size_t LoadList(const std::filesystem::path& path, std::vector<std::string>& list);

// Rewrites the file from the list: a temporary file beside it, renamed over
// it. An item that would not read back as itself is written in quotes.
// Returns false (and leaves the old file whole) when the save failed.
bool SaveList(const std::filesystem::path& path, const std::vector<std::string>& list);

// Removes every entry whose position is selected, walking from the last.
void RemoveSelectedItems(std::vector<std::string>& list, const std::vector<bool>& selected);

}  // namespace vantors
