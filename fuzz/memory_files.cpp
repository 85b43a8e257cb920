#include "fuzz/memory_files.h"

#include "storage/file_io.h"

namespace vantors {

namespace fuzz {

MemoryDisk& Disk() {
  static MemoryDisk disk;
  return disk;
}

}  // namespace fuzz

ReadOutcome ReadWholeFile(const std::filesystem::path& path, std::string& bytes, std::string* why) {
  bytes.clear();
  const auto& files = fuzz::Disk().files;
  const auto found = files.find(path.string());
  if (found == files.end()) return ReadOutcome::kMissing;
  if (found->second.unreadable) {
    bytes = found->second.bytes.substr(0, found->second.bytes.size() / 2);
    if (why) *why = "Input/output error";
    return ReadOutcome::kFailed;
  }
  bytes = found->second.bytes;
  return ReadOutcome::kRead;
}

FileResult ReplaceFileWhole(const std::filesystem::path& target, std::string_view bytes) noexcept {
  try {
    fuzz::MemoryDisk& disk = fuzz::Disk();
    if (target.empty() || !target.has_filename()) return FileResult::Failed("no file name");
    disk.files[target.string()] = fuzz::MemoryFile{std::string(bytes), false};
    return {};
  } catch (...) {  // out of memory: the file stays as it was
    return FileResult::Failed("out of memory");
  }
}

}  // namespace vantors
