#pragma once
// One look at the room's transcript per instant, shared by everything that
// reads it: the owner engine's sender and text, the phrase scanners and the
// operators' chat-line source. The look is taken again only once the loop
// has let time pass (a wait, a pause, the next tick) or the bot itself has
// done something to the client.
//
// The room's transcript control and the user's screen name are not looked up
// on every tick: the control is found again every kRecheck, at once when a
// read of it fails, and after every act of the bot on the client; the name
// is read again every kRecheck and whenever a look found the transcript
// changed, so a new line is always judged with a name read after it came.
#include <cstdint>
#include <optional>
#include <string>

#include "client/transcript_tail.h"
#include "base/event_loop.h"

namespace vantors {

// What the shared look needs of the client's windows.
class TranscriptWindows {
 public:
  struct Found {
    TranscriptControl* control = nullptr;  // null: no room, or no transcript
    std::uint64_t id = 0;                  // the same for the same control
  };
  virtual ~TranscriptWindows() = default;
  // The current room's transcript control, looked up afresh. The control
  // stays valid until the next call.
  virtual Found FindTranscript() = 0;
  // The signed-on screen name, or "[not online]", read afresh.
  virtual std::string ReadScreenName() = 0;
};

class SharedTranscript {
 public:
  static constexpr Micros kRecheck = 250'000;

  SharedTranscript(EventLoop& loop, TranscriptWindows& windows) : loop_(loop), windows_(windows) {}

  // The reader of the current room's transcript after this instant's look;
  // null when there is no room or its transcript did not answer.
  TranscriptTail* Look();
  // Which control the last look was at (0: none).
  std::uint64_t ControlId() const { return control_ ? id_ : 0; }

  // The current transcript's whole text; the reader goes on from it.
  std::optional<std::string> ReadWhole();

  // The signed-on screen name, or "[not online]".
  std::string ScreenName();

  // The bot acted on the client: the windows are found again and the
  // transcript read again, within this instant too.
  void Touched();
  // The next look reads again, within this instant too (for measuring what
  // a look costs).
  void LookAgain() { looked_ = false; }

  // Whether the looks may clear the transcript control's change flag, the
  // one thing the bot writes to it to see that nothing changed (on by
  // default). A change makes the next look read the transcript afresh.
  void AllowFlagWrites(bool allow);

  // How many looks reached a control, and how many found something new.
  std::uint64_t Looks() const { return looks_; }
  std::uint64_t Changes() const { return changes_; }

 private:
  // Finds the transcript control again; true when it is another one.
  bool Recheck();
  bool LookNow();

  EventLoop& loop_;
  TranscriptWindows& windows_;
  TranscriptControl* control_ = nullptr;
  std::uint64_t id_ = 0;
  TranscriptTail tail_;
  bool flag_writes_ = true;
  bool windows_stale_ = true;
  Micros windows_checked_at_ = 0;

  bool looked_ = false;
  bool look_ok_ = false;
  std::uint64_t look_instant_ = 0;
  std::uint64_t looks_ = 0;
  // What the previous look found, to count the looks that found a change.
  std::string seen_line_;
  std::int64_t seen_start_ = -1;
  std::uint64_t seen_breaks_ = 0;
  std::uint64_t seen_id_ = 0;
  std::uint64_t changes_ = 0;

  std::string name_;
  bool name_stale_ = true;
  Micros name_read_at_ = 0;
  std::uint64_t name_changes_ = 0;
};

}  // namespace vantors
