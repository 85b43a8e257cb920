#include "core/ignore_record.h"

#include <algorithm>

#include "storage/record_file.h"

namespace vantors {

namespace {

const std::vector<std::string> kColumns = {"member", "by"};

}  // namespace

void IgnoreRecord::Load(std::string& note) {
  std::vector<Record> records;
  const ReadOutcome outcome = ReadRecords(file_, records);
  entries_.clear();
  for (const Record& record : records) {
    if (record.empty() || record.front().empty() || Holds(record.front())) continue;
    entries_.push_back(Entry{record.front(), record.size() > 1 ? record[1] : std::string()});
  }
  if (outcome == ReadOutcome::kFailed) {
    unreadable_ = "could not be read whole";
    note = "could not be read whole; the members read are kept and the file is left as it is";
  }
}

const IgnoreRecord::Entry* IgnoreRecord::Find(const std::string& member) const {
  const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.member == member; });
  return it == entries_.end() ? nullptr : &*it;
}

std::string IgnoreRecord::By(const std::string& member) const {
  const Entry* entry = Find(member);
  return entry == nullptr ? std::string() : entry->by;
}

bool IgnoreRecord::Toggled(const std::string& member, std::string_view by, std::string& failure) {
  const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.member == member; });
  const bool now_held = it == entries_.end();
  if (now_held) {
    entries_.push_back(Entry{member, std::string(by)});
  } else {
    entries_.erase(it);
  }
  Save(failure);
  return now_held;
}

bool IgnoreRecord::KeepOnly(const std::vector<std::string>& present, std::string& failure) {
  if (present.empty()) return false;
  const auto gone = std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return std::find(present.begin(), present.end(), e.member) == present.end();
  });
  if (gone == entries_.end()) return false;
  entries_.erase(gone, entries_.end());
  Save(failure);
  return true;
}

bool IgnoreRecord::ForgetAll(std::string& failure) {
  if (entries_.empty()) return false;
  entries_.clear();
  Save(failure);
  return true;
}

void IgnoreRecord::Save(std::string& failure) {
  if (!unreadable_.empty()) {
    failure = "the file " + unreadable_ + " at the start and is left as it is";
    return;
  }
  std::vector<Record> records;
  for (const Entry& entry : entries_) records.push_back(Record{entry.member, entry.by});
  if (!SaveRecords(file_, kColumns, records)) failure = "the file could not be replaced";
}

}  // namespace vantors
