#pragma once
// The settings file: a Windows profile (INI) file read and written one key at
// a time, with the rules of the platform's profile functions on every
// platform: section and key found without regard to case, keys written in
// upper case, a value read back at most 254 characters, every other line of
// the file kept as it was.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "storage/file_io.h"

namespace vantors {

inline constexpr std::size_t kMaxSettingLength = 254;

// The value, or the empty string when the file, section or key is missing.
std::string ReadSetting(std::string_view section, std::string_view key, const std::filesystem::path& file);

// Sets the key (written in upper case), creating the file and the section
// when needed. The file is replaced whole; a failure leaves it as it was and
// the result says why. A file that exists but cannot be read whole is never
// written (its unread lines would be lost). A UTF-8 file with its mark is
// read as text_file.h says and written back in code page 1252.
FileResult WriteSetting(std::string_view section, std::string_view key, std::string_view value,
                        const std::filesystem::path& file);

// Every key line of the section (of each section of that name, in file
// order): its key and value as ReadSetting would give them.
std::vector<std::pair<std::string, std::string>> ReadSection(std::string_view section,
                                                             const std::filesystem::path& file);

}  // namespace vantors
