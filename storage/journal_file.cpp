#include "storage/journal_file.h"

#include <system_error>

#include "storage/file_io.h"

namespace vantors {

namespace {

// The lines of one file, appended to `out`.
void AppendLinesOf(const std::filesystem::path& path, std::vector<std::string>& out) {
  std::string bytes;
  if (ReadWholeFile(path, bytes) == ReadOutcome::kMissing) return;
  LineCursor cursor(bytes);
  TextLine line;
  while (cursor.Next(line)) out.push_back(bytes.substr(line.begin, line.end - line.begin));
}

}  // namespace

JournalFile::JournalFile(std::filesystem::path file, std::filesystem::path older, std::uintmax_t max_bytes)
    : file_(std::move(file)), older_(std::move(older)), max_bytes_(max_bytes) {}

FileResult JournalFile::MakeRoomFor(std::uintmax_t incoming) const noexcept {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file_, ec);
  // A missing or empty file takes any line, however long.
  if (ec || size == 0 || size + incoming <= max_bytes_) return {};
  FileResult renamed = RenameFile(file_, older_);
  // A file that cannot be begun anew (another program holds it open, say)
  // takes lines up to a second bound's worth, so a rename that works again
  // soon loses nothing; after that the journal stops rather than grow
  // without end.
  if (!renamed && size + incoming > 2 * max_bytes_) {
    return FileResult::Failed("the journal is full and cannot be begun anew (" + renamed.failure + ")");
  }
  return {};
}

FileResult JournalFile::Append(std::string_view line) const noexcept {
  try {
    std::string bytes(line);
    bytes += "\r\n";
    FileResult room = MakeRoomFor(bytes.size());
    if (!room) return room;
    return AppendWhole(file_, bytes);
  } catch (...) {  // allocation failure
    return FileResult::Failed("out of memory");
  }
}

std::vector<std::string> LastJournalLines(const JournalFile& journal, std::size_t count) {
  std::vector<std::string> lines;
  AppendLinesOf(journal.file(), lines);
  if (lines.size() < count) {
    std::vector<std::string> older;
    AppendLinesOf(journal.older(), older);
    lines.insert(lines.begin(), older.begin(), older.end());
  }
  if (lines.size() > count) lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(count));
  return lines;
}

}  // namespace vantors
