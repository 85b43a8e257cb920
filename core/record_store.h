#pragma once
// A file of records the bot keeps of its own (the timed bans and mutes, the
// strikes, the record of its ignores), with the journal told what becomes of
// it. A file that could not be read whole at the start is noted then and
// never written over (storage/record_file.h): the bot goes on with the
// records it read. Every save that does not happen is journaled; one that
// failed for another reason (a full disk) is noted for the person at the
// desk as well.
#include <filesystem>
#include <string>
#include <vector>

#include "storage/record_file.h"

namespace vantors {

class Journal;

class RecordStore {
 public:
  RecordStore(Journal& journal, std::filesystem::path path, std::vector<std::string> columns)
      : journal_(journal), file_(std::move(path), std::move(columns)) {}

  // Reads the records (those that could be read, when the file could not be
  // read whole: then noted).
  ReadOutcome Load(std::vector<Record>& records);
  // Replaces the file with the records; false, journaled, when they were
  // not saved. The change then holds in memory until the bot ends.
  bool Save(const std::vector<Record>& records);

  // The file's name, for the journal's notes.
  std::string name() const { return file_.name(); }

 private:
  Journal& journal_;
  RecordFile file_;
};

}  // namespace vantors
