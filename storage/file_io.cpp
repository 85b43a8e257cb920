#include "storage/file_io.h"

#include <cstdio>
#include <memory>
#include <system_error>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace vantors {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

std::FILE* OpenForReading(const std::filesystem::path& path) {
#if defined(_WIN32)
  return _wfopen(path.c_str(), L"rb");
#else
  return std::fopen(path.c_str(), "rb");
#endif
}

// "x": the call fails when anything (a file, a link, a folder) already has
// the name, so the bytes can only ever land in a file this call created.
std::FILE* CreateNew(const std::filesystem::path& path) {
#if defined(_WIN32)
  return _wfopen(path.c_str(), L"wbx");
#else
  return std::fopen(path.c_str(), "wbx");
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

bool WriteAndClose(std::FILE* file, std::string_view bytes) {
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  ok = std::fflush(file) == 0 && ok;
  ok = ok && SyncToDisk(file);
  ok = std::fclose(file) == 0 && ok;
  return ok;
}

}  // namespace

ReadOutcome ReadWholeFile(const std::filesystem::path& path, std::string& bytes) {
  bytes.clear();
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found) return ReadOutcome::kMissing;
  if (ec || status.type() != std::filesystem::file_type::regular) return ReadOutcome::kFailed;
  const FileHandle file(OpenForReading(path));
  if (!file) return ReadOutcome::kFailed;
  char buffer[64 * 1024];
  for (;;) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
    bytes.append(buffer, got);
    if (got < sizeof buffer) break;
  }
  return std::ferror(file.get()) ? ReadOutcome::kFailed : ReadOutcome::kRead;
}

bool ReplaceFileWhole(const std::filesystem::path& target, std::string_view bytes) noexcept {
  try {
    // Without a file name there is nothing to replace, and the temporary
    // name would not lie beside a target.
    if (target.empty() || !target.has_filename()) return false;
    std::filesystem::path temp = target;
    temp += ".tmp";
    std::error_code ec;
    // A leftover of an earlier save that did not finish. remove() takes away
    // a link itself, never what it points to.
    std::filesystem::remove(temp, ec);
    std::FILE* file = CreateNew(temp);
    if (file == nullptr) return false;
    if (!WriteAndClose(file, bytes)) {
      std::filesystem::remove(temp, ec);
      return false;
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) {
      std::filesystem::remove(temp, ec);
      return false;
    }
    return true;
  } catch (...) {  // allocation failure building a path
    return false;
  }
}

}  // namespace vantors
