#pragma once
// Reading a small file whole, replacing one whole, and walking its lines:
// what the settings file and the list files share.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace vantors {

enum class ReadOutcome {
  kRead,     // `bytes` holds the whole file
  kMissing,  // nothing is there
  kFailed,   // something is there that could not be read through (not a
             // regular file, no permission, a read error); `bytes` holds what
             // was read before the failure
};

// Reads the file at `path` into `bytes`. Only a regular file (or a link to
// one) is opened, so a folder or a pipe at the path is never read or waited on.
// Throws only std::bad_alloc.
ReadOutcome ReadWholeFile(const std::filesystem::path& path, std::string& bytes);

// Puts `bytes` in place of the file at `target`: they go to a temporary file
// beside it (the target's name followed by ".tmp"), which is flushed to disk
// and renamed over the target, so the target holds either its old bytes or
// all of the new ones. A temporary file left by a save that was cut short is
// cleared away first. On failure the temporary file is removed, the target is
// left as it was, and the result is false. Throws nothing.
bool ReplaceFileWhole(const std::filesystem::path& target, std::string_view bytes) noexcept;

// One line of a text: its text is [begin, end), its line end [end, next)
// (empty for a last line without one).
struct TextLine {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t next = 0;
};

// Walks the lines of a text. CR LF, a lone LF and a lone CR each end a line.
// A text that ends with a line end has no empty line after it, and an empty
// text has no lines.
class LineCursor {
 public:
  explicit LineCursor(std::string_view text) : text_(text) {}

  bool Next(TextLine& line) {
    if (pos_ >= text_.size()) return false;
    line.begin = pos_;
    const std::size_t brk = text_.find_first_of("\r\n", pos_);
    if (brk == std::string_view::npos) {
      line.end = line.next = text_.size();
    } else {
      line.end = brk;
      line.next = brk + 1;
      if (text_[brk] == '\r' && line.next < text_.size() && text_[line.next] == '\n') ++line.next;
    }
    pos_ = line.next;
    return true;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace vantors
