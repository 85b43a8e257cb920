#include "core/ignore_record.h"

#include <algorithm>

#include "storage/record_file.h"

namespace vantors {

namespace {

const std::vector<std::string> kColumns = {"member", "by"};

}  // namespace

IgnoreRecord::IgnoreRecord(Journal& journal, std::filesystem::path file)
    : file_(journal, std::move(file), kColumns) {}

void IgnoreRecord::Load() {
  std::vector<Record> records;
  file_.Load(records);
  entries_.clear();
  for (const Record& record : records) {
    if (record.empty() || record.front().empty() || Holds(record.front())) continue;
    entries_.push_back(Entry{record.front(), record.size() > 1 ? record[1] : std::string()});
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

bool IgnoreRecord::Toggled(const std::string& member, std::string_view by) {
  const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.member == member; });
  const bool now_held = it == entries_.end();
  if (now_held) {
    entries_.push_back(Entry{member, std::string(by)});
  } else {
    entries_.erase(it);
  }
  Save();
  return now_held;
}

bool IgnoreRecord::KeepOnly(const std::vector<std::string>& present) {
  if (present.empty()) return false;
  const auto gone = std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return std::find(present.begin(), present.end(), e.member) == present.end();
  });
  if (gone == entries_.end()) return false;
  entries_.erase(gone, entries_.end());
  Save();
  return true;
}

bool IgnoreRecord::ForgetAll() {
  if (entries_.empty()) return false;
  entries_.clear();
  Save();
  return true;
}

void IgnoreRecord::Save() {
  std::vector<Record> records;
  for (const Entry& entry : entries_) records.push_back(Record{entry.member, entry.by});
  file_.Save(records);
}

}  // namespace vantors
