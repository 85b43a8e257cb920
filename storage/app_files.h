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
// The timed bans and mutes, and the strikes (see moderation/).
inline constexpr std::string_view kBansFile = "/bans.txt";
inline constexpr std::string_view kMutesFile = "/mutes.txt";
inline constexpr std::string_view kStrikesFile = "/strikes.txt";
// Held by the running bot, so that one bot at a time uses the folder.
inline constexpr std::string_view kLockFile = "/vantors.lock";

// Every file the bot replaces whole through a temporary file beside it: a
// save cut short by a crash leaves that temporary behind, and the bot that
// holds the folder removes it at its start.
inline constexpr std::string_view kReplacedFiles[] = {
    kPrefsFile, kOperatorsFile, kImmuneFile, kAutoEjectFile, kAutoIgnoreFile, kPermEjectFile, kPermIgnoreFile,
    kAllowFile, kIgnoredFile, kBansFile, kMutesFile, kStrikesFile};

// The application folder (without a trailing separator) followed by a file
// name that begins with "/".
inline std::filesystem::path AppFile(const std::string& folder, std::string_view name) {
  return std::filesystem::path(folder + std::string(name));
}

}  // namespace vantors
