#include "sim/room_files.h"

#include <array>
#include <filesystem>

#include "storage/app_files.h"
#include "storage/file_io.h"

namespace vantors::sim {

namespace {

constexpr std::array<std::string_view, 7> kFiles = {kPrefsFile,      kOperatorsFile,  kImmuneFile,    kAutoEjectFile,
                                                    kAutoIgnoreFile, kPermEjectFile, kPermIgnoreFile};

// Control bytes other than tab and the line ends do not occur in text.
bool IsTextByte(unsigned char c) { return c >= 0x20 ? c != 0x7F : c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::vector<std::string> FileNotes(const std::string& folder) {
  std::vector<std::string> notes;
  for (std::string_view file : kFiles) {
    const std::filesystem::path path = AppFile(folder, file);
    const std::string name(file.substr(1));
    std::string bytes;
    // A file that cannot be read is the bot's to tell of, as it starts.
    if (ReadWholeFile(path, bytes) != ReadOutcome::kRead) continue;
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
