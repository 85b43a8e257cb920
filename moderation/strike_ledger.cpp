#include "moderation/strike_ledger.h"

#include <algorithm>

#include "client/line_rules.h"

namespace vantors {

int StrikeLedger::Add(Strike strike) {
  const EpochSeconds now = strike.at;
  const std::string name = strike.name;
  Fade(now);
  strikes_.push_back(std::move(strike));
  ++version_;
  return Count(name, now);
}

int StrikeLedger::Count(std::string_view name, EpochSeconds now) const {
  return static_cast<int>(std::count_if(strikes_.begin(), strikes_.end(), [&](const Strike& strike) {
    return SameScreenName(strike.name, name) && Live(strike, now);
  }));
}

std::vector<Strike> StrikeLedger::Of(std::string_view name, EpochSeconds now) const {
  std::vector<Strike> found;
  for (const Strike& strike : strikes_) {
    if (SameScreenName(strike.name, name) && Live(strike, now)) found.push_back(strike);
  }
  return found;
}

int StrikeLedger::Pardon(std::string_view name) {
  const auto before = strikes_.size();
  strikes_.erase(std::remove_if(strikes_.begin(), strikes_.end(),
                                [name](const Strike& strike) { return SameScreenName(strike.name, name); }),
                 strikes_.end());
  const int pardoned = static_cast<int>(before - strikes_.size());
  if (pardoned > 0) ++version_;
  return pardoned;
}

bool StrikeLedger::TakeBackLast(std::string_view name) {
  for (auto it = strikes_.rbegin(); it != strikes_.rend(); ++it) {
    if (SameScreenName(it->name, name)) {
      strikes_.erase(std::next(it).base());
      ++version_;
      return true;
    }
  }
  return false;
}

void StrikeLedger::Fade(EpochSeconds now) {
  const auto before = strikes_.size();
  strikes_.erase(std::remove_if(strikes_.begin(), strikes_.end(),
                                [&](const Strike& strike) { return !Live(strike, now); }),
                 strikes_.end());
  if (strikes_.size() != before) ++version_;
}

const std::vector<std::string>& StrikeLedger::Columns() {
  static const std::vector<std::string> columns = {"name", "at", "by", "why"};
  return columns;
}

std::vector<Record> StrikeLedger::ToRecords() const {
  std::vector<Record> records;
  for (const Strike& strike : strikes_) records.push_back({strike.name, UtcText(strike.at), strike.by, strike.why});
  records.insert(records.end(), unread_.begin(), unread_.end());
  return records;
}

void StrikeLedger::LoadRecords(const std::vector<Record>& records, std::size_t* unreadable) {
  strikes_.clear();
  unread_.clear();
  std::size_t bad = 0;
  for (const Record& record : records) {
    const auto at = record.size() >= 2 ? ParseUtcText(record[1]) : std::nullopt;
    if (record.empty() || record[0].empty() || !at) {
      ++bad;
      unread_.push_back(record);
      continue;
    }
    strikes_.push_back({record[0], *at, record.size() > 2 ? record[2] : "", record.size() > 3 ? record[3] : ""});
  }
  std::stable_sort(strikes_.begin(), strikes_.end(), [](const Strike& a, const Strike& b) { return a.at < b.at; });
  ++version_;
  if (unreadable) *unreadable = bad;
}

}  // namespace vantors
