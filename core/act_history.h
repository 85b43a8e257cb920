#pragma once
// The bot's recent acts that can be reversed, newest last, for ".undo": each
// eject, ignore, list entry added, ban, mute and strike that was carried out
// (not one refused or failed), with when, on whom, by which actor, and what
// to reverse. The history is bounded: it keeps the last kBound acts, and an
// act older than kReach is never undone. It lives in memory only: a restart
// starts it empty.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "base/utc_time.h"

namespace vantors {

enum class PastActKind { Eject, Ignore, ListAdd, Ban, Mute, Strike };

// Whether an act goes into the history: No for a step of a larger act that
// is remembered whole (the eject of a ban, the ignore of a mute) and for
// the acts that reverse others (an unignore).
enum class Undoable { Yes, No };

struct PastAct {
  EpochSeconds at = 0;
  PastActKind kind = PastActKind::Eject;
  // The member as the room listed him, or the entry added to a list.
  std::string target;
  // The journal's actor: "owner", "operator Carl", "flood guard"…
  std::string actor;
  // ListAdd: the list's name in the journal ("aeject", "operators", "allow").
  std::string list;
  // Reversed meanwhile by a later act by hand (let back in, unignored).
  bool reversed = false;
};

// What an undo came to.
enum class UndoOutcome {
  Undone,
  // Reversed already (by hand, an expiry, a pardon): nothing left to undo.
  UndoneAlready,
  // The member or entry the act was on can no longer be found: nobody is
  // acted on.
  NotFound,
};

struct UndoResult {
  UndoOutcome outcome = UndoOutcome::Undone;
  // The journal's outcome: what was done, or why nothing was.
  std::string detail;
  // NotFound: why nothing was done, as the room is told ("he is not in the
  // room"); empty: the words of the act's kind.
  std::string said = {};
};

class ActHistory {
 public:
  static constexpr std::size_t kBound = 100;
  static constexpr EpochSeconds kReach = 10 * 60;

  void Record(PastAct act);
  // Takes the newest act of the last kReach seconds before `now` that no
  // undo has taken yet; none when there is none. Taken, it is never offered
  // again, whatever the undo then comes to.
  std::optional<PastAct> TakeLast(EpochSeconds now);
  // A later act by hand reversed the acts of `kind` on `target` (screen
  // names compared as the service compares them): an undo of them says so.
  void MarkReversed(PastActKind kind, std::string_view target);

  std::size_t size() const { return acts_.size(); }

 private:
  std::deque<PastAct> acts_;  // oldest first, none taken
};

// The act's name as the journal writes it: "eject", "ignore on",
// "aeject add", "ban", "mute", "strike".
std::string PastActName(const PastAct& act);

}  // namespace vantors
