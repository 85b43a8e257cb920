#pragma once
// Acts that lift themselves: a ban keeps a member out of the room and a mute
// keeps him on ignore until a time. The list holds at most one act per member
// (screen names compared as the service compares them, ignoring case and
// spaces); what was put last wins, so a later act by hand replaces an older
// pending expiry instead of being undone by it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/utc_time.h"
#include "storage/record_file.h"

namespace vantors {

struct TimedAct {
  std::string name;  // the member as the room shows him
  EpochSeconds until = 0;
  std::string by;    // who gave it: "owner", "operator Carl", "strikes", "raid guard"
  std::string why;   // the command line or the rule's cause
  // Mutes: the bot turned the member's ignore on, so the lift may turn it off
  // (the client's ignore state cannot be read back).
  bool ignored_by_bot = false;
  // The lift was tried and could not be carried out (the member was not
  // there); it is recorded once and never retried.
  bool lift_failed = false;
  // Given by a rule that tells of its acts in lines of its own (the raid
  // guard's lockdown): its catches and its end are journaled only.
  bool quiet = false;

  bool operator==(const TimedAct&) const = default;
};

class TimedActs {
 public:
  // Puts `act` in place of any act on the same member.
  void Put(TimedAct act);
  // Takes the act on `name` off the list; false when there was none.
  bool Remove(std::string_view name);
  const TimedAct* Find(std::string_view name) const;
  // The acts on members whose name holds `fragment`, ignoring case.
  std::vector<const TimedAct*> Matching(std::string_view fragment) const;
  // The acts whose time has come at `now` (until <= now), taken off the list,
  // soonest first.
  std::vector<TimedAct> TakeExpired(EpochSeconds now);
  // When the next act ends; none when the list is empty.
  std::optional<EpochSeconds> NextExpiry() const;

  const std::vector<TimedAct>& acts() const { return acts_; }
  bool empty() const { return acts_.empty(); }
  // Moves on with every change, so a reader can tell the list changed.
  std::uint64_t version() const { return version_; }

  // The file's columns and records, and back. A record that does not read
  // (no name, a time that is not one) is left out of the acts and counted,
  // and kept as it was: ToRecords writes it back after the acts, so a line
  // another editor wrote in a form of its own is not lost at the next save.
  static const std::vector<std::string>& Columns();
  std::vector<Record> ToRecords() const;
  static TimedActs FromRecords(const std::vector<Record>& records, std::size_t* unreadable = nullptr);

 private:
  std::vector<TimedAct> acts_;  // in the order they were put
  std::vector<Record> unread_;   // the records that did not read, as read
  std::uint64_t version_ = 0;
};

}  // namespace vantors
