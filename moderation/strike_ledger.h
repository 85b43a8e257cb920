#pragma once
// Strikes: warnings given to a member, each with its time, that fade once
// they are older than the window. The Nth strike within the window is the
// one that takes the action (STRIKES=N/WINDOW).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/utc_time.h"
#include "storage/record_file.h"

namespace vantors {

struct Strike {
  std::string name;  // the member as the room shows him
  EpochSeconds at = 0;
  std::string by;    // "owner", "operator Carl", "auto-ejector", "flood guard"
  std::string why;   // the reason given, or the rule's cause

  bool operator==(const Strike&) const = default;
};

class StrikeLedger {
 public:
  StrikeLedger(int threshold, std::int64_t window_seconds) : threshold_(threshold), window_(window_seconds) {}

  // Records a strike and returns how many the member now has within the
  // window (faded ones are forgotten first).
  int Add(Strike strike);
  // How many strikes `name` has within the window at `now`.
  int Count(std::string_view name, EpochSeconds now) const;
  // The member's strikes within the window, oldest first.
  std::vector<Strike> Of(std::string_view name, EpochSeconds now) const;
  // Forgets every strike of `name`; how many there were.
  int Pardon(std::string_view name);
  // Takes back the member's newest strike (an undo); false when he has none.
  bool TakeBackLast(std::string_view name);
  // Forgets every strike older than the window at `now`.
  void Fade(EpochSeconds now);

  int threshold() const { return threshold_; }
  std::int64_t window() const { return window_; }
  const std::vector<Strike>& strikes() const { return strikes_; }
  std::uint64_t version() const { return version_; }

  static const std::vector<std::string>& Columns();
  std::vector<Record> ToRecords() const;
  // Replaces the strikes with those of the file; a record that does not read
  // is left out and counted.
  void LoadRecords(const std::vector<Record>& records, std::size_t* unreadable = nullptr);

 private:
  bool Live(const Strike& strike, EpochSeconds now) const { return strike.at > now - window_; }

  int threshold_;
  std::int64_t window_;
  std::vector<Strike> strikes_;  // oldest first
  std::vector<Record> unread_;   // the records that did not read, as read
  std::uint64_t version_ = 0;
};

}  // namespace vantors
