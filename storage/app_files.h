#pragma once
// The names of the files the bot keeps in its application folder.
#include <filesystem>
#include <string>
#include <string_view>

namespace vantors {

inline constexpr std::string_view kPrefsFile = "/prefs.ini";
inline constexpr std::string_view kOperatorsFile = "/oped.vnt";
inline constexpr std::string_view kImmuneFile = "/immuned.vnt";
inline constexpr std::string_view kAutoEjectFile = "/aeject.vnt";
inline constexpr std::string_view kAutoIgnoreFile = "/aignore.vnt";
inline constexpr std::string_view kPermEjectFile = "/permieject.vnt";
inline constexpr std::string_view kPermIgnoreFile = "/permiignore.vnt";
// The loose phrase match's allowed entries, kept as the lists are.
inline constexpr std::string_view kAllowFile = "/allow.vnt";
// The journal of acts, and the one it grew out of (see storage/journal_file.h).
inline constexpr std::string_view kJournalFile = "/journal.txt";
inline constexpr std::string_view kJournalOlderFile = "/journal.1.txt";
// The members the bot's toggles left ignored (see core/ignore_record.h).
inline constexpr std::string_view kIgnoredFile = "/ignored.tsv";
// Held by the running bot, so that one bot at a time uses the folder.
inline constexpr std::string_view kLockFile = "/vantors.lock";

// The application folder (without a trailing separator) followed by a file
// name that begins with "/".
inline std::filesystem::path AppFile(const std::string& folder, std::string_view name) {
  return std::filesystem::path(folder + std::string(name));
}

}  // namespace vantors
