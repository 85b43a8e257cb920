#pragma once
// What the flood guard remembers of each member who spoke: the times of
// their last lines and how often in a row they said the same line. A member
// trips the guard by saying more than `lines` lines within `window`, or the
// same line `repeat` times in a row; their count then starts over.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/event_loop.h"

namespace vantors {

struct FloodLimits {
  int lines = 0;       // more than this many lines …
  Micros window = 0;   // … within this time trips the guard (0 lines: no such limit)
  int repeat = 0;      // the same line this many times in a row trips it (below 2: no such limit)
};

// What tripped the guard, with the figures the journal records.
struct FloodTrip {
  enum class Kind { Lines, Repeats };
  Kind kind = Kind::Lines;
  int count = 0;     // lines counted, or times the line was said
  Micros span = 0;   // from the first counted line to the last (lines only)
};

class FloodCounter {
 public:
  // Counts one line of `sender` said at `now`; what it tripped, if anything.
  // Members are told apart as the service tells screen names apart, ignoring
  // case and spaces.
  std::optional<FloodTrip> Count(const FloodLimits& limits, std::string_view sender, std::string_view text,
                                 Micros now);

  // The guard acts on a member at most once at a time: while an act is under
  // way (its pauses let more lines in) the member is busy.
  void SetBusy(std::string_view sender, bool busy);
  bool Busy(std::string_view sender) const;

  // Members the guard, only observing, noted as it would have acted on them.
  void MarkObserved(std::string_view sender);
  bool WasObserved(std::string_view sender) const;

  std::size_t MembersKnown() const { return members_.size(); }

  // The most members remembered; the one heard least recently is forgotten
  // first, so a long run in a busy room keeps its memory flat.
  static constexpr std::size_t kMaxMembers = 256;

 private:
  struct Member {
    std::string key;          // the screen name, lowercased, without spaces
    std::vector<Micros> times;  // the last lines' times, oldest first
    std::string last_text;    // the last line, lowercased
    int same_in_a_row = 0;
    Micros last_heard = 0;
    bool busy = false;
    bool observed = false;
  };

  Member* Find(std::string_view key);
  const Member* Find(std::string_view key) const;
  Member& FindOrAdd(std::string key, Micros now);

  std::vector<Member> members_;
};

}  // namespace vantors
