#pragma once
// The six list files: one item a line, CR LF, code page 1252 on disk.
#include <filesystem>
#include <cstddef>
#include <string>
#include <vector>

#include "storage/text_file.h"

namespace vantors {

// Appends the items of the file to `list`. A missing file leaves the list
// unchanged, and so does one that could not be read whole: the result says
// so, and the file must then not be saved over (its unread items would be
// lost). A file in UTF-8 with its mark is read as text_file.h says. Each
// item loses the service's mail-domain suffix; the result says how many
// suffixes were removed (the bot gives its event loop a turn for each).
struct ListRead : TextRead {
  std::size_t suffixes_removed = 0;
};
ListRead LoadList(const std::filesystem::path& path, std::vector<std::string>& list);

// Rewrites the file from the list: a temporary file beside it, renamed over
// it. An item that would not read back as itself is written in quotes.
// On failure the old file stays whole and the result says why.
FileResult SaveList(const std::filesystem::path& path, const std::vector<std::string>& list);

// Removes every entry whose position is selected, walking from the last.
void RemoveSelectedItems(std::vector<std::string>& list, const std::vector<bool>& selected);

}  // namespace vantors
