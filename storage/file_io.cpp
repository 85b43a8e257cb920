#include "storage/file_io.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#if defined(_WIN32)
#include <io.h>
#include <process.h>
#include <share.h>
#else
#include <sys/file.h>
#include <unistd.h>
#endif

namespace vantors {

namespace {

namespace fs = std::filesystem;

const FileFaults* g_faults = nullptr;

bool Faulted(const std::function<bool(const fs::path&)> FileFaults::*which, const fs::path& path) {
  return g_faults != nullptr && (g_faults->*which) && (g_faults->*which)(path);
}

std::string ErrorText(int error) { return std::generic_category().message(error); }

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

std::FILE* OpenForReading(const fs::path& path) {
#if defined(_WIN32)
  return _wfopen(path.c_str(), L"rb");
#else
  return std::fopen(path.c_str(), "rb");
#endif
}

// "x": the call fails when anything (a file, a link, a folder) already has
// the name, so the bytes can only ever land in a file this call created.
std::FILE* CreateNew(const fs::path& path) {
#if defined(_WIN32)
  return _wfopen(path.c_str(), L"wbx");
#else
  return std::fopen(path.c_str(), "wbx");
#endif
}

int ProcessId() {
#if defined(_WIN32)
  return _getpid();
#else
  return static_cast<int>(getpid());
#endif
}

// Asks the system to put the written bytes on the disk before the rename
// makes them the file, so a crash of the machine cannot leave a renamed but
// empty file.
bool SyncToDisk(std::FILE* file) {
#if defined(_WIN32)
  return _commit(_fileno(file)) == 0;
#else
  return fsync(fileno(file)) == 0;
#endif
}

FileResult WriteAndClose(std::FILE* file, std::string_view bytes, const fs::path& target) {
  std::size_t length = bytes.size();
  const bool fault = Faulted(&FileFaults::write, target);
  if (fault) length /= 2;
  bool ok = length == 0 || std::fwrite(bytes.data(), 1, length, file) == length;
  int error = ok ? 0 : errno;
  if (ok && fault) {
    ok = false;
    error = ENOSPC;
  }
  if (std::fflush(file) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && !SyncToDisk(file)) {
    ok = false;
    error = errno;
  }
  if (std::fclose(file) != 0 && ok) {
    ok = false;
    error = errno;
  }
  return ok ? FileResult{} : FileResult::Failed(ErrorText(error));
}

// The file a path finally names: links followed (a relative link from the
// folder it stands in), at most 40 deep as the system does.
fs::path FinalTarget(const fs::path& path) {
  fs::path at = path;
  std::error_code ec;
  for (int depth = 0; depth < 40 && fs::is_symlink(fs::symlink_status(at, ec)); ++depth) {
    const fs::path link = fs::read_symlink(at, ec);
    if (ec) break;
    at = link.is_absolute() ? link : at.parent_path() / link;
  }
  return at;
}

// A temporary name beside `target` that no other save, of this process or
// another one, uses at the same time.
fs::path TemporaryName(const fs::path& target) {
  static std::atomic<unsigned> count{0};
  fs::path temp = target;
  temp += "." + std::to_string(ProcessId()) + "-" + std::to_string(count++) + ".tmp";
  return temp;
}

}  // namespace

void SetFileFaults(const FileFaults* faults) { g_faults = faults; }

ReadOutcome ReadWholeFile(const fs::path& path, std::string& bytes, std::string* why) {
  bytes.clear();
  const auto failed = [why](std::string text) {
    if (why) *why = std::move(text);
    return ReadOutcome::kFailed;
  };
  std::error_code ec;
  const auto status = fs::status(path, ec);
  if (status.type() == fs::file_type::not_found) return ReadOutcome::kMissing;
  if (ec) return failed(ec.message());
  if (status.type() != fs::file_type::regular) return failed("it is not a file");
  const FileHandle file(OpenForReading(path));
  if (!file) return failed(ErrorText(errno));
  char buffer[64 * 1024];
  for (;;) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
    bytes.append(buffer, got);
    if (Faulted(&FileFaults::read, path)) return failed(ErrorText(EIO));
    if (got < sizeof buffer) break;
  }
  if (std::ferror(file.get())) return failed(ErrorText(EIO));
  return ReadOutcome::kRead;
}

FileResult ReplaceFileWhole(const fs::path& link_or_target, std::string_view bytes) noexcept {
  try {
    // Without a file name there is nothing to replace, and the temporary
    // name would not lie beside a target.
    if (link_or_target.empty() || !link_or_target.has_filename()) return FileResult::Failed("no file name");
    const fs::path target = FinalTarget(link_or_target);
    std::error_code ec;
    const fs::file_status old = fs::status(target, ec);
    const bool existed = fs::exists(old);
    if (existed && !fs::is_regular_file(old)) return FileResult::Failed("it is not a file");

    fs::path temp = TemporaryName(target);
    std::FILE* file = CreateNew(temp);
    // A name taken (a leftover of a crash of a process with the same
    // number): the next one.
    for (int tries = 0; file == nullptr && errno == EEXIST && tries < 100; ++tries) {
      temp = TemporaryName(target);
      file = CreateNew(temp);
    }
    if (file == nullptr) return FileResult::Failed(ErrorText(errno));
#if !defined(_WIN32)
    // The new file takes the old one's permission bits before it takes its
    // place (a 0600 file stays private, a 0444 one read-only).
    if (existed) fchmod(fileno(file), static_cast<mode_t>(old.permissions()) & 07777);
#endif
    FileResult written = WriteAndClose(file, bytes, target);
    if (!written) {
      fs::remove(temp, ec);
      return written;
    }
#if defined(_WIN32)
    // Windows refuses to rename over a read-only file: it is made writable
    // for the rename, and the new file read-only again after it.
    const bool read_only = existed && (old.permissions() & fs::perms::owner_write) == fs::perms::none;
    if (read_only) fs::permissions(target, fs::perms::owner_write, fs::perm_options::add, ec);
#endif
    FileResult renamed = RenameFile(temp, target);
#if defined(_WIN32)
    if (read_only) fs::permissions(target, fs::perms::owner_write, fs::perm_options::remove, ec);
#endif
    if (!renamed) fs::remove(temp, ec);
    return renamed;
  } catch (...) {  // allocation failure building a path
    return FileResult::Failed("out of memory");
  }
}

void RemoveLeftoverTemporaries(const fs::path& target) noexcept {
  try {
    const std::string name = target.filename().string() + ".";
    std::error_code ec;
    for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
      const std::string entry = it->path().filename().string();
      const bool older_name = entry == name + "tmp";
      if (!older_name) {
        // ReplaceFileWhole's "NAME.PID-COUNT.tmp".
        if (!entry.starts_with(name) || !entry.ends_with(".tmp") || entry.size() <= name.size() + 4) continue;
        const std::string middle = entry.substr(name.size(), entry.size() - name.size() - 4);
        if (middle.find_first_not_of("0123456789-") != std::string::npos) continue;
      }
      std::error_code ignored;
      fs::remove(it->path(), ignored);  // a link goes, never what it points to
    }
  } catch (...) {  // out of memory: the leftovers stay, harming nothing
  }
}

FileResult RenameFile(const fs::path& from, const fs::path& to) noexcept {
  try {
    if (Faulted(&FileFaults::rename, to)) return FileResult::Failed(ErrorText(EACCES));
    std::error_code ec;
    // rename() replaces `to` in one step (MoveFileEx with
    // MOVEFILE_REPLACE_EXISTING on Windows).
    fs::rename(from, to, ec);
    return ec ? FileResult::Failed(ec.message()) : FileResult{};
  } catch (...) {
    return FileResult::Failed("out of memory");
  }
}

FileResult AppendWhole(const fs::path& path, std::string_view bytes) noexcept {
  try {
#if defined(_WIN32)
    // Windows has no pipes in the folder tree; a folder at the path is
    // refused by the check.
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) return FileResult::Failed("it is not a file");
    int fd = -1;
    if (_wsopen_s(&fd, path.c_str(), _O_RDWR | _O_APPEND | _O_CREAT | _O_BINARY, _SH_DENYNO, _S_IREAD | _S_IWRITE) !=
        0) {
      return FileResult::Failed(ErrorText(errno));
    }
    const long long size = _filelengthi64(fd);
    char last = '\n';
    if (size > 0 && (_lseeki64(fd, size - 1, SEEK_SET) < 0 || _read(fd, &last, 1) != 1)) last = '\n';
#else
    // O_NONBLOCK: opening a named pipe that nobody reads returns at once
    // instead of waiting for a reader; the check below then refuses it.
    const int fd = open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return FileResult::Failed(ErrorText(errno));
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      close(fd);
      return FileResult::Failed("it is not a file");
    }
    const long long size = st.st_size;
    char last = '\n';
    if (size > 0 && pread(fd, &last, 1, size - 1) != 1) last = '\n';
#endif
    std::string whole;
    if (last != '\n') whole = "\r\n";
    whole.append(bytes);
    std::size_t length = whole.size();
    const bool fault = Faulted(&FileFaults::write, path);
    if (fault) length /= 2;
    std::size_t done = 0;
    int error = 0;
    while (done < length) {
#if defined(_WIN32)
      const int wrote = _write(fd, whole.data() + done, static_cast<unsigned>(length - done));
#else
      const ssize_t wrote = write(fd, whole.data() + done, length - done);
#endif
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote <= 0) {
        error = wrote < 0 ? errno : ENOSPC;
        break;
      }
      done += static_cast<std::size_t>(wrote);
    }
    if (error == 0 && fault) error = ENOSPC;
    if (error != 0) {
      // Whatever part went in is taken back, so the file ends where it did.
#if defined(_WIN32)
      _chsize_s(fd, size);
      _close(fd);
#else
      if (ftruncate(fd, static_cast<off_t>(size)) != 0) {
        // The part stays; the next line starts on a line of its own.
      }
      close(fd);
#endif
      return FileResult::Failed(ErrorText(error));
    }
#if defined(_WIN32)
    if (_close(fd) != 0) return FileResult::Failed(ErrorText(errno));
#else
    if (close(fd) != 0) return FileResult::Failed(ErrorText(errno));
#endif
    return FileResult{};
  } catch (...) {  // allocation failure
    return FileResult::Failed("out of memory");
  }
}

bool FolderLock::Acquire(const fs::path& file, std::string& why) {
  Release();
#if defined(_WIN32)
  // No sharing: while this handle is open, every other open of the file
  // fails with a sharing violation.
  int fd = -1;
  if (_wsopen_s(&fd, file.c_str(), _O_RDWR | _O_CREAT | _O_BINARY, _SH_DENYRW, _S_IREAD | _S_IWRITE) != 0) {
    why = errno == EACCES ? "another bot is running on this folder" : ErrorText(errno);
    return false;
  }
  const std::string pid = std::to_string(ProcessId()) + "\r\n";
  _chsize_s(fd, 0);
  if (_write(fd, pid.data(), static_cast<unsigned>(pid.size())) < 0) {
    // The number is only for people; the lock holds without it.
  }
#else
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) {
    why = ErrorText(errno);
    return false;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    why = "it is not a file";
    return false;
  }
  // flock() locks the open file, not the process: a second lock of this
  // process is refused as well as one of another process.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    std::string holder(32, '\0');
    const ssize_t got = pread(fd, holder.data(), holder.size(), 0);
    holder.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == '\r')) holder.pop_back();
    close(fd);
    if (error == EWOULDBLOCK) {
      why = "another bot is running on this folder";
      if (!holder.empty() && holder.find_first_not_of("0123456789") == std::string::npos) {
        why += " (process " + holder + ")";
      }
    } else {
      why = ErrorText(error);
    }
    return false;
  }
  // The holder's process number, for the refusal of a second bot.
  const std::string pid = std::to_string(ProcessId()) + "\n";
  if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) < 0) {
    // The number is only for people; the lock holds without it.
  }
#endif
  handle_ = fd;
  return true;
}

void FolderLock::Release() {
  if (handle_ < 0) return;
#if defined(_WIN32)
  _close(handle_);
#else
  close(handle_);  // releases the flock
#endif
  handle_ = -1;
}

}  // namespace vantors
