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

// Replaces the file with the column line and the records; false when it
// could not be saved (the old file is then as it was).
bool SaveRecords(const std::filesystem::path& path, const std::vector<std::string>& columns,
                 const std::vector<Record>& records);

// One record's line without its line end, and back.
std::string RecordLine(const Record& record);
Record ParseRecordLine(std::string_view line);

}  // namespace vantors
