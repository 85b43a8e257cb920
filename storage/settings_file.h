#pragma once
// The settings file: a Windows profile (INI) file read and written one key at
// a time, with the rules of the platform's profile functions on every
// platform: section and key found without regard to case, keys written in
// upper case, a value read back at most 254 characters, every other line of
// the file kept as it was.
#include <filesystem>
#include <string>
#include <string_view>

namespace vantors {

inline constexpr std::size_t kMaxSettingLength = 254;

// The value, or the empty string when the file, section or key is missing.
std::string ReadSetting(std::string_view section, std::string_view key, const std::filesystem::path& file);

// Sets the key (written in upper case), creating the file and the section
// when needed. The file is replaced whole; a failure leaves it as it was and
// reports nothing.
void WriteSetting(std::string_view section, std::string_view key, std::string_view value,
                  const std::filesystem::path& file);

}  // namespace vantors
