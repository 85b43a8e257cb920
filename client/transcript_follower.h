#pragma once
// Finding the new lines of a chat room's transcript between two reads of its
// whole text. The operators' chat-line source reads the transcript control
// over and over. Between two reads the client may have appended lines at the
// bottom, grown the last line in place (it joins a long line's pieces),
// dropped lines from the top (by hand, or to keep the transcript under a size
// limit, so that its length stays the same while lines arrive), or cleared
// the text and filled it again. The follower aligns the new read with the old
// one: the old lines are the longest run that ends the previous read and
// starts the new one, where the last line of the previous read may since have
// grown. Only what follows that run is new, so a line is never raised twice
// and old lines never come back, however often identical lines repeat.
//
// Empty lines are not lines (a transcript may end with a carriage return, or
// start with one). A read that cannot be told from "nothing new" yields
// nothing: the text was cleared and the lines that came since equal the last
// old ones (or the first new one starts with the last old one), or a
// transcript kept at a fixed size got lines equal to every line it holds.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vantors {

// The non-empty lines of a transcript, split at carriage returns.
std::vector<std::string_view> TranscriptLines(std::string_view text);

// Follows one transcript control.
class TranscriptFollower {
 public:
  // Takes `text` as already seen: none of its lines will be raised.
  void Reset(std::string_view text);
  // The lines of `text` that were not there at the previous read, in order.
  std::vector<std::string> Update(std::string_view text);


 private:
  std::string text_;                      // the previous read
  std::vector<std::string_view> lines_;  // its lines, viewing text_
};

// Follows the transcripts of the room windows the source has seen, keyed by
// the transcript control's handle. A window seen for the first time after the
// baseline is a room that opened since: every line in it is new.
class TranscriptWatch {
 public:
  using WindowId = std::uint64_t;

  // Forgets every window; the next reads are baselines until Update is told
  // otherwise. Called when the source starts.
  void Clear() { windows_.clear(); }
  // Takes the current text of `window` as already seen.
  void Baseline(WindowId window, std::string_view text);
  // The new lines of `window` (0: no room, nothing new).
  std::vector<std::string> Update(WindowId window, std::string_view text);
  // Drops the windows for which `alive` says false.
  template <typename Alive>
  void Retain(Alive alive) {
    std::erase_if(windows_, [&](const auto& entry) { return !alive(entry.first); });
  }
  bool Knows(WindowId window) const { return windows_.contains(window); }
  std::size_t WindowCount() const { return windows_.size(); }

  // Windows beyond this many are forgotten, oldest first.
  static constexpr std::size_t kMaxWindows = 16;

 private:
  struct Entry {
    TranscriptFollower follower;
    std::uint64_t last_used = 0;
  };
  Entry& Slot(WindowId window);

  std::map<WindowId, Entry> windows_;
  std::uint64_t clock_ = 0;
};

}  // namespace vantors
