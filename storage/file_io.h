#pragma once
// Reading a small file whole, replacing one whole, appending a line whole,
// holding a folder for one program, and walking a text's lines: what the
// settings file, the list files and the journal share.
#include <cstddef>
#include <filesystem>
#include <functional>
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

// What became of a write: done, or why not, in words ("No space left on
// device"). Tests as true when done.
struct FileResult {
  std::string failure;

  bool ok() const { return failure.empty(); }
  explicit operator bool() const { return ok(); }
  static FileResult Failed(std::string why) { return FileResult{why.empty() ? std::string("failed") : why}; }
};

// Reads the file at `path` into `bytes`. Only a regular file (or a link to
// one) is read, so a folder or a pipe at the path is never read or waited on.
// On kFailed, `why` (when given) says what went wrong. Throws only
// std::bad_alloc.
ReadOutcome ReadWholeFile(const std::filesystem::path& path, std::string& bytes, std::string* why = nullptr);

// Puts `bytes` in place of the file at `target`: they go to a temporary file
// beside it, named for this process and this save, which is flushed to disk
// and renamed over the target, so the target holds either its old bytes or
// all of the new ones. A target that is a symbolic link is written through:
// its final target is replaced and the link stays. The new file keeps the
// permission bits of the one it replaces (a read-only file stays read-only).
// On failure the temporary file is removed and the target is left as it was.
// Throws nothing.
FileResult ReplaceFileWhole(const std::filesystem::path& target, std::string_view bytes) noexcept;

// Appends `bytes` to the regular file at `path` (created when missing) and
// closes it again. The bytes go in whole or not at all: a write cut short (a
// full disk) is taken back. A file that does not end in a line end (a line
// cut short earlier and not taken back) gets one first, so `bytes` never
// join the end of another line. Anything at the path that is not a regular
// file (a folder, a named pipe) is never written or waited on.
FileResult AppendWhole(const std::filesystem::path& path, std::string_view bytes) noexcept;

// Removes the temporary files that saves of `target` cut short by a crash
// left beside it (ReplaceFileWhole's names, and the older "NAME.tmp"). Only
// the one program that holds the folder (FolderLock) may call it: another
// one's save may be under way.
void RemoveLeftoverTemporaries(const std::filesystem::path& target) noexcept;

// Renames `from` to `to`, replacing `to` in one step.
FileResult RenameFile(const std::filesystem::path& from, const std::filesystem::path& to) noexcept;

// Holds a folder for one program while it lives: a second FolderLock on the
// same folder, from this process or another one, is refused until the first
// is released. The lock is an open file of the folder that the system
// releases when the program ends, however it ends.
class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock() { Release(); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the lock file `file`; on failure `why` says what stands in the way.
  bool Acquire(const std::filesystem::path& file, std::string& why);
  void Release();
  bool held() const { return handle_ >= 0; }

 private:
  int handle_ = -1;
};

// Faults a test puts in the way of the real file operations, to see what the
// code above them does when the disk fails it. Each answers, for a path,
// whether that operation fails there; an empty function never fails.
struct FileFaults {
  // The read stops after its first block with an I/O error.
  std::function<bool(const std::filesystem::path&)> read;
  // Writing the bytes stops halfway with "no space left".
  std::function<bool(const std::filesystem::path&)> write;
  // The rename is refused.
  std::function<bool(const std::filesystem::path&)> rename;
};
// Puts `faults` in the way until it is called again with null. The program
// never calls it.
void SetFileFaults(const FileFaults* faults);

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

// The UTF-8 byte-order mark some editors put at the start of a text file.
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

}  // namespace vantors
