#include "storage/journal_file.h"

#include <cstdio>
#include <system_error>

#include "storage/file_io.h"

namespace vantors {

namespace {

std::FILE* OpenForAppending(const std::filesystem::path& path) {
#if defined(_WIN32)
  return _wfopen(path.c_str(), L"ab");
#else
  return std::fopen(path.c_str(), "ab");
#endif
}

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

void JournalFile::MakeRoomFor(std::uintmax_t incoming) const noexcept {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file_, ec);
  // A missing or empty file takes any line, however long.
  if (ec || size == 0 || size + incoming <= max_bytes_) return;
  // rename() replaces the older file in one step (MoveFileEx with
  // MOVEFILE_REPLACE_EXISTING on Windows), so there is never a moment
  // without one of the two.
  std::filesystem::rename(file_, older_, ec);
}

bool JournalFile::Append(std::string_view line) const noexcept {
  try {
    std::string bytes(line);
    bytes += "\r\n";
    MakeRoomFor(bytes.size());
    std::FILE* file = OpenForAppending(file_);
    if (file == nullptr) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = std::fflush(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    return ok;
  } catch (...) {  // allocation failure
    return false;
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
