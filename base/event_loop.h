#pragma once
// The one scheduler of the bot: timers, one-shot posted events and Pause.
//
// Everything runs on one thread. Handlers run only while the loop is pumped,
// either by the outermost Run or by a Pause inside a handler. A backend only
// supplies the clock and "wait until t or until an outside event is ready";
// the scheduling rules live here, once, for every platform.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace vantors {

using Micros = std::int64_t;
inline constexpr Micros kNever = std::numeric_limits<Micros>::max();

// Whole microseconds for a number of seconds, rounded up so that a pause is
// never shorter than asked.
Micros SecondsToMicros(double seconds);

// Thrown once the program has ended: it unwinds every handler on the stack
// back to the outermost Run, which hands the end to its owner.
struct ProgramEnded {};

// Where the loop waits. Virtual time jumps the clock, Linux polls standard
// input, Windows waits for window messages.
class LoopBackend {
 public:
  virtual ~LoopBackend() = default;
  virtual Micros Now() const = 0;
  // Runs the outside events that are ready now (script commands, input
  // lines, window messages). Called first on every pass of the pump that is
  // not a turn.
  virtual void DeliverReady() = 0;
  // Called in place of DeliverReady on the passes of a turn, which come in
  // the middle of one of the bot's operations (EventLoop::Turn). A world
  // that a scenario plays holds its events back then, so they come once the
  // operation is done or at its next pause, as the end-to-end player waits
  // for the bot: the default does nothing. Windows dispatches its window
  // messages in every pass.
  virtual void DeliverReadyInTurn() {}
  // Returns at `deadline` or earlier when an outside event becomes ready.
  virtual void WaitUntil(Micros deadline) = 0;
};

class EventLoop;

// A periodic timer owned by whoever created it; removed from the loop when
// destroyed. Disabled when created.
class Timer {
 public:
  Timer() = default;
  Timer(EventLoop& loop, std::string name, Micros interval, std::function<void()> handler);
  Timer(Timer&& other) noexcept;
  Timer& operator=(Timer&& other) noexcept;
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  ~Timer();

  void SetEnabled(bool enabled);
  bool Enabled() const;

 private:
  EventLoop* loop_ = nullptr;
  int id_ = -1;
};

class EventLoop {
 public:
  explicit EventLoop(LoopBackend& backend);
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  Micros Now() const { return backend_.Now(); }

  // Runs `fn` once at time `at` (or as soon as the loop is pumped after it).
  // Events with the same tag can be cancelled together.
  void Post(Micros at, int tag, std::function<void()> fn);
  // The same for an event from outside the bot (a click of the user, a
  // command of the program's host): it never comes in the middle of one of
  // the bot's operations, so a turn leaves it for the next pass that is not
  // one.
  void PostOutside(Micros at, int tag, std::function<void()> fn);
  // A posted event that hands on what the program already has (a chat line
  // it read): it runs at the instant it was posted in, so what the handlers
  // before it read of another program is still what it would read.
  void PostSameInstant(Micros at, int tag, std::function<void()> fn);
  void CancelPosted(int tag);
  // A tag for posted events that no one else has: each caller that cancels
  // its events together takes one of its own.
  int NewTag() { return ++last_tag_; }

  // Pumps until at least `seconds` have passed on the loop's clock.
  // Throws ProgramEnded when the program has ended.
  void Pause(double seconds);

  // Pumps until `until` (the outermost loop passes kNever). Handlers due at
  // `until` run before it returns.
  void PumpUntil(Micros until);

  // One pass of the pump: everything already due runs, then it returns.
  // The client's window scans give it at each step and the text replacement
  // at each replacement, so that timers and events run in between.
  void Turn();
  // Whether the innermost pump is a turn: the handler below it is in the
  // middle of an operation, not at a pause or a wait.
  bool InTurn() const { return turn_depth_ != 0 && turn_depth_ == depth_; }

  // The one bounded wait: pumps until `done` holds or `seconds` have passed,
  // looking again at least every `poll_seconds` (what it waits for may be
  // another program's window, which sends no message). Returns done().
  // Throws ProgramEnded when the program has ended.
  bool WaitFor(const std::function<bool()>& done, double seconds, double poll_seconds = 0.01);

  // Marks the program as ended and throws ProgramEnded.
  [[noreturn]] void EndProgram();
  // Called by the owner of the outermost loop once it has dealt with the end.
  void ClearProgramEnded() { ended_ = false; }

  // How many pumps are on the stack. A pump started at kMaxDepth runs no
  // handler: what falls due meanwhile waits for a shallower pump.
  int Depth() const { return depth_; }
  static constexpr int kMaxDepth = 32;

  // Which instant the loop is at: the number changes whenever the loop has
  // let the world move on (it waited, a pump began or ended, a posted event
  // is about to run). Timers that run one after the other without a wait
  // share an instant, so what one of them read of another program is still
  // what the next one would read.
  std::uint64_t Instant() const { return instant_; }

 private:
  friend class Timer;
  struct TimerSlot {
    std::string name;
    Micros interval = 0;
    std::function<void()> handler;
    bool enabled = false;
    bool running = false;
    bool alive = true;
    Micros due = 0;
    std::uint64_t seq = 0;
    std::uint64_t generation = 0;
  };
  struct PostedEvent {
    Micros at;
    std::uint64_t seq;
    int tag;
    std::function<void()> fn;
    bool outside = false;
    bool same_instant = false;
  };

  int AddTimer(std::string name, Micros interval, std::function<void()> handler);
  void RemoveTimer(int id);
  void SetTimerEnabled(int id, bool enabled);
  bool TimerEnabled(int id) const;

  // One pass: runs at most one posted event or timer that is due now.
  bool RunOneDue();
  Micros NextDue() const;
  void RunTimer(TimerSlot& slot);

  LoopBackend& backend_;
  std::vector<std::unique_ptr<TimerSlot>> timers_;
  // Posted events by the order they were posted, and their times: a flood
  // of lines posts thousands at once, and each is found and taken in
  // logarithmic time, never by a walk over all of them.
  std::map<std::uint64_t, PostedEvent> posted_;
  std::multiset<Micros> posted_at_;
  std::uint64_t next_seq_ = 0;
  int depth_ = 0;
  int last_tag_ = 0;
  int turn_depth_ = 0;  // depth of the innermost pump that is a turn; 0: none
  bool ended_ = false;
  std::uint64_t instant_ = 0;
};

}  // namespace vantors
