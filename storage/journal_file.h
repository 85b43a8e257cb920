#pragma once
// The journal's file: one line appended at a time and flushed at once, and a
// bound on its size. A line that would take the file past the bound goes into
// a new file; the full one is renamed to the older file's name, replacing
// the one before it, in one atomic rename. When that rename fails, lines go on
// into the full file up to twice the bound, and are refused beyond it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "storage/file_io.h"

namespace vantors {

inline constexpr std::uintmax_t kJournalMaxBytes = 1024 * 1024;

class JournalFile {
 public:
  JournalFile(std::filesystem::path file, std::filesystem::path older, std::uintmax_t max_bytes = kJournalMaxBytes);

  // Appends `line` and a CR LF, and closes the file again, so a line written
  // is in the file whatever happens to the program next. The line goes in
  // whole or not at all; the result says which, and why not.
  FileResult Append(std::string_view line) const noexcept;

  const std::filesystem::path& file() const { return file_; }
  const std::filesystem::path& older() const { return older_; }

 private:
  // Begins a new file when `incoming` more bytes would take the current one
  // past the bound. A file that cannot be renamed is written on while it
  // stays within twice the bound; beyond that the result says why not.
  FileResult MakeRoomFor(std::uintmax_t incoming) const noexcept;

  std::filesystem::path file_;
  std::filesystem::path older_;
  std::uintmax_t max_bytes_;
};

// The last `count` lines of the journal, oldest first: those of the current
// file, preceded by the older file's last ones when the current file holds
// fewer. Missing files hold no lines.
std::vector<std::string> LastJournalLines(const JournalFile& journal, std::size_t count);

}  // namespace vantors
