#include "sim/room_files.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

#include "storage/app_files.h"
#include "storage/file_io.h"

namespace vantors::sim {

namespace {

constexpr std::array<std::string_view, 7> kFiles = {kPrefsFile,      kOperatorsFile,  kImmuneFile,    kAutoEjectFile,
                                                    kAutoIgnoreFile, kPermEjectFile, kPermIgnoreFile};

// Control bytes other than tab and the line ends do not occur in text.
bool IsTextByte(unsigned char c) { return c >= 0x20 ? c != 0x7F : c == '\t' || c == '\r' || c == '\n'; }

std::string WhyUnreadable(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return "it is not a file";
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return std::strerror(errno);
  close(fd);
  return "a read error";
}

}  // namespace

std::vector<std::string> FileNotes(const std::string& folder) {
  std::vector<std::string> notes;
  for (std::string_view file : kFiles) {
    const std::filesystem::path path = AppFile(folder, file);
    const std::string name(file.substr(1));
    std::string bytes;
    const ReadOutcome outcome = ReadWholeFile(path, bytes);
    if (outcome == ReadOutcome::kMissing) continue;
    const std::string taken = name == "prefs.ini" ? "as missing" : "as an empty list";
    if (outcome == ReadOutcome::kFailed) {
      notes.push_back(name + " cannot be read (" + WhyUnreadable(path) + "): the bot takes it " + taken);
      continue;
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (IsTextByte(static_cast<unsigned char>(bytes[i]))) continue;
      notes.push_back(name + " holds bytes that are not text (the first at offset " + std::to_string(i) +
                      "): the bot reads its lines as they stand");
      break;
    }
  }
  return notes;
}

}  // namespace vantors::sim
