#pragma once
// The files the extras keep of their own (bans, mutes, strikes…): UTF-8
// text, one record a line, its fields separated by tabs, a first line
// "#" + the column names for whoever opens it in an editor. A tab, a line end
// or a backslash inside a field is written as \t, \r, \n or \\, so every field
// reads back as itself. Replaced whole, like the lists.
#include <filesystem>
#include <string>
#include <vector>

#include "storage/file_io.h"

namespace vantors {

using Record = std::vector<std::string>;

// Reads every record of the file (a byte-order mark and the column line are
// passed over; blank lines are no records). On kFailed `records` holds the
// records of what could be read, and `why` (when given) says why.
ReadOutcome ReadRecords(const std::filesystem::path& path, std::vector<Record>& records, std::string* why = nullptr);

// Replaces the file with the column line and the records; on failure the
// old file is as it was and the result says why.
FileResult SaveRecords(const std::filesystem::path& path, const std::vector<std::string>& columns,
                       const std::vector<Record>& records);

// One file of records, read at the start and replaced whole at each change.
// A file that is there but could not be read whole (no permission, an I/O
// error halfway) is never written over until it is read whole again: the
// records read are used, and each save is refused, so the records that
// could not be read are not lost.
class RecordFile {
 public:
  RecordFile(std::filesystem::path path, std::vector<std::string> columns)
      : path_(std::move(path)), columns_(std::move(columns)) {}

  // Reads the file's records into `records` (those that could be read, on
  // kFailed).
  ReadOutcome Load(std::vector<Record>& records);
  // Replaces the file with the records, unless the last Load could not read
  // it whole (`refuses()`): the file then stays as it is and the result says
  // why.
  FileResult Save(const std::vector<Record>& records) const;

  bool refuses() const { return !unread_.empty(); }
  // What the person at the desk is told after Load, after the file's name:
  // empty when it was read whole or is missing.
  std::string ReadNote() const;
  std::string name() const { return path_.filename().string(); }

 private:
  std::filesystem::path path_;
  std::vector<std::string> columns_;
  std::string unread_;  // why the last Load could not read the file whole
};

// One record's line without its line end, and back.
std::string RecordLine(const Record& record);
Record ParseRecordLine(std::string_view line);

}  // namespace vantors
