#pragma once
// The event loop in real time on Linux: the clock is the monotonic clock,
// and the loop sleeps in ppoll() on the input until the next timer falls
// due.
//
// Lines are played in the order they were entered, each only once the bot
// has had its look at the line played before it: the bot reads only the
// room's last line, so a line said before that would hide the one before
// (see WaitUntil). Beyond that, a typed line is played as soon as it may,
// in every pump of the loop, so a line typed while the bot is inside a
// pause is played inside that pause; lines that come faster than anyone
// types (piped, pasted) wait until no handler of the bot is running.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include <signal.h>

#include "base/event_loop.h"

namespace vantors::sim {

// One line of input, and whether it may be played at once.
struct InputLine {
  std::string text;
  bool typed = false;  // typed at the keyboard: may be played inside a pause
};

// Where input lines come from (the terminal, a pipe, a file).
class LineInput {
 public:
  virtual ~LineInput() = default;
  // The descriptor to wait on; -1 when there is nothing more to read.
  virtual int fd() const = 0;
  // The descriptor is readable: reads once, without blocking.
  virtual void ReadReady() = 0;
  // The user interrupted (SIGINT).
  virtual void Interrupt() = 0;
  // The next complete line, if any, without taking it.
  virtual const InputLine* PeekLine() const = 0;
  // Takes the line PeekLine() shows.
  virtual std::optional<InputLine> TakeLine() = 0;
  // The input has ended and every line has been taken.
  virtual bool Ended() const = 0;
};

class RealtimeBackend : public LoopBackend {
 public:
  // Plays one input line; answers whether it changed the room, so that the
  // bot must look before a paced line follows.
  using LineHandler = std::function<bool(const std::string& line)>;
  using EndHandler = std::function<void()>;
  // Whether no handler of the bot is running (none is inside a pause or a
  // settle step): the loop is pumped by its outermost level.
  using Outermost = std::function<bool()>;

  // Interval of the bot's fastest reader of the room (the owner engine and
  // the phrase scanners tick every 10 ms).
  static constexpr Micros kLookInterval = 10000;

  // `on_line` plays one input line, `on_end` is called once when the input
  // has ended. SIGINT is caught while the backend lives and handed to the
  // input as an interrupt.
  RealtimeBackend(LineInput& input, LineHandler on_line, EndHandler on_end, Outermost outermost = nullptr);
  ~RealtimeBackend() override;
  RealtimeBackend(const RealtimeBackend&) = delete;
  RealtimeBackend& operator=(const RealtimeBackend&) = delete;

  Micros Now() const override;
  void DeliverReady() override;
  void WaitUntil(Micros deadline) override;

  // Blocks until one line is complete and takes it, past the line handler
  // (the handle prompt). Nothing when the input ends first.
  std::optional<std::string> ReadLineNow();

 private:
  // Sleeps in ppoll for at most `timeout` (kNever: no limit) and reads the
  // input if it became ready. SIGINT is only let in during the sleep.
  void WaitForInput(Micros timeout);

  // Notes whether the loop is pumped by its outermost level, and when a
  // handler's pause began or ended.
  void NoteDepth();
  // Whether `line` may be played now: the bot has seen the line played
  // before it, and for a paced line no handler of the bot is running.
  bool MayPlay(const InputLine& line) const;
  // Whether the end of input may be told now (as for a paced line).
  bool MayEnd() const;

  LineInput& input_;
  LineHandler on_line_;
  EndHandler on_end_;
  Outermost outermost_;
  bool look_pending_ = false;  // the line played last is not yet seen
  Micros look_from_ = 0;       // when the bot could start to look at it
  bool outer_ = true;          // the loop was last pumped by its outermost level
  Micros nested_since_ = 0;    // when, if not, the handler now running began
  std::chrono::steady_clock::time_point start_;
  bool delivering_ = false;
  bool end_reported_ = false;
  int interrupts_seen_ = 0;
  Micros last_poll_ = -1000000;  // when ppoll last looked at the input
  sigset_t wait_mask_;   // the mask during ppoll: SIGINT let in
  sigset_t saved_mask_;  // the mask before the backend
  struct sigaction saved_action_ {};
};

}  // namespace vantors::sim
