#include "moderation/timed_acts.h"

#include <algorithm>

#include "base/text.h"
#include "client/line_rules.h"

namespace vantors {

void TimedActs::Put(TimedAct act) {
  Remove(act.name);
  acts_.push_back(std::move(act));
  ++version_;
}

bool TimedActs::Remove(std::string_view name) {
  const auto it = std::find_if(acts_.begin(), acts_.end(),
                               [name](const TimedAct& act) { return SameScreenName(act.name, name); });
  if (it == acts_.end()) return false;
  acts_.erase(it);
  ++version_;
  return true;
}

const TimedAct* TimedActs::Find(std::string_view name) const {
  for (const TimedAct& act : acts_) {
    if (SameScreenName(act.name, name)) return &act;
  }
  return nullptr;
}

std::vector<const TimedAct*> TimedActs::Matching(std::string_view fragment) const {
  std::vector<const TimedAct*> found;
  const std::string wanted = Lowercase(fragment);
  for (const TimedAct& act : acts_) {
    if (Lowercase(act.name).find(wanted) != std::string::npos) found.push_back(&act);
  }
  return found;
}

std::vector<TimedAct> TimedActs::TakeExpired(EpochSeconds now) {
  std::vector<TimedAct> expired;
  auto due = [now](const TimedAct& act) { return act.until <= now; };
  std::copy_if(acts_.begin(), acts_.end(), std::back_inserter(expired), due);
  if (expired.empty()) return expired;
  acts_.erase(std::remove_if(acts_.begin(), acts_.end(), due), acts_.end());
  ++version_;
  std::stable_sort(expired.begin(), expired.end(),
                   [](const TimedAct& a, const TimedAct& b) { return a.until < b.until; });
  return expired;
}

std::optional<EpochSeconds> TimedActs::NextExpiry() const {
  if (acts_.empty()) return std::nullopt;
  return std::min_element(acts_.begin(), acts_.end(),
                          [](const TimedAct& a, const TimedAct& b) { return a.until < b.until; })
      ->until;
}

const std::vector<std::string>& TimedActs::Columns() {
  static const std::vector<std::string> columns = {"name", "until", "by", "why", "flags"};
  return columns;
}

std::vector<Record> TimedActs::ToRecords() const {
  std::vector<Record> records;
  for (const TimedAct& act : acts_) {
    std::string flags;
    if (act.ignored_by_bot) flags += "ignored-by-bot ";
    if (act.lift_failed) flags += "lift-failed ";
    if (act.quiet) flags += "quiet ";
    if (!flags.empty()) flags.pop_back();
    records.push_back({act.name, UtcText(act.until), act.by, act.why, flags});
  }
  records.insert(records.end(), unread_.begin(), unread_.end());
  return records;
}

TimedActs TimedActs::FromRecords(const std::vector<Record>& records, std::size_t* unreadable) {
  TimedActs list;
  std::size_t bad = 0;
  for (const Record& record : records) {
    const auto until = record.size() >= 2 ? ParseUtcText(record[1]) : std::nullopt;
    if (record.empty() || record[0].empty() || !until) {
      ++bad;
      list.unread_.push_back(record);
      continue;
    }
    TimedAct act;
    act.name = record[0];
    act.until = *until;
    if (record.size() > 2) act.by = record[2];
    if (record.size() > 3) act.why = record[3];
    if (record.size() > 4) {
      act.ignored_by_bot = record[4].find("ignored-by-bot") != std::string::npos;
      act.lift_failed = record[4].find("lift-failed") != std::string::npos;
      act.quiet = record[4].find("quiet") != std::string::npos;
    }
    list.Put(std::move(act));
  }
  list.version_ = 0;
  if (unreadable) *unreadable = bad;
  return list;
}

}  // namespace vantors
