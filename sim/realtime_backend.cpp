#include "sim/realtime_backend.h"

#include <cerrno>
#include <ctime>

#include <poll.h>

namespace vantors::sim {

namespace {

constexpr Micros kPollEvery = 1000;

volatile sig_atomic_t g_interrupts = 0;

void OnInterrupt(int) { g_interrupts = g_interrupts + 1; }

}  // namespace

RealtimeBackend::RealtimeBackend(LineInput& input, LineHandler on_line, EndHandler on_end, Outermost outermost)
    : input_(input),
      on_line_(std::move(on_line)),
      on_end_(std::move(on_end)),
      outermost_(std::move(outermost)),
      start_(std::chrono::steady_clock::now()) {
  interrupts_seen_ = g_interrupts;
  // SIGINT stays blocked while handlers run and is let in only inside
  // ppoll, so an interrupt can never slip in between a check and a sleep.
  sigset_t block;
  sigemptyset(&block);
  sigaddset(&block, SIGINT);
  sigprocmask(SIG_BLOCK, &block, &saved_mask_);
  wait_mask_ = saved_mask_;
  sigdelset(&wait_mask_, SIGINT);
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &saved_action_);
}

RealtimeBackend::~RealtimeBackend() {
  sigaction(SIGINT, &saved_action_, nullptr);
  sigprocmask(SIG_SETMASK, &saved_mask_, nullptr);
}

Micros RealtimeBackend::Now() const {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_).count();
}

void RealtimeBackend::WaitForInput(Micros timeout) {
  pollfd fds[1];
  nfds_t count = 0;
  if (input_.fd() >= 0) {
    fds[0] = pollfd{input_.fd(), POLLIN, 0};
    count = 1;
  }
  timespec ts{};
  timespec* limit = nullptr;
  if (timeout != kNever) {
    ts.tv_sec = static_cast<time_t>(timeout / 1000000);
    ts.tv_nsec = static_cast<long>((timeout % 1000000) * 1000);
    limit = &ts;
  }
  const int ready = ppoll(fds, count, limit, &wait_mask_);
  last_poll_ = Now();
  if (g_interrupts != interrupts_seen_) {
    interrupts_seen_ = g_interrupts;
    input_.Interrupt();
  }
  if (ready > 0 && count == 1 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) {
    input_.ReadReady();
  }
}

void RealtimeBackend::NoteDepth() {
  const bool outer = !outermost_ || outermost_();
  if (outer == outer_) return;
  outer_ = outer;
  if (!outer) {
    nested_since_ = Now();
  } else if (look_pending_) {
    // A line played inside the pause that just ended may have been met
    // only by readers that ignore the room while a pause holds the line
    // gate: the look starts again now that the bot is free.
    look_from_ = Now();
  }
}

void RealtimeBackend::DeliverReady() {
  // A line is played whole before the next; a pump inside a line's handling
  // leaves the remaining lines for later.
  if (delivering_) return;
  struct Guard {
    bool& flag;
    explicit Guard(bool& f) : flag(f) { flag = true; }
    ~Guard() { flag = false; }
  } guard(delivering_);
  NoteDepth();
  // The wait that ended this pass has just looked at the input; a loop that
  // never waits looks again every millisecond.
  if (Now() - last_poll_ >= kPollEvery) WaitForInput(0);
  // In the order entered: a line that may not be played yet holds back the
  // ones behind it, typed or not.
  while (const InputLine* next = input_.PeekLine()) {
    if (!MayPlay(*next)) break;
    const std::optional<InputLine> line = input_.TakeLine();
    if (on_line_(line->text)) {
      look_pending_ = true;
      look_from_ = Now();
    }
  }
  // The end closes the program: not before the bot has seen the last line.
  if (input_.Ended() && !end_reported_ && MayEnd()) {
    end_reported_ = true;
    on_end_();
  }
}

bool RealtimeBackend::MayPlay(const InputLine& line) const { return !look_pending_ && (line.typed || outer_); }

bool RealtimeBackend::MayEnd() const { return !look_pending_ && outer_; }

void RealtimeBackend::WaitUntil(Micros deadline) {
  NoteDepth();
  // The loop waits only when nothing is due, so every timer is due at
  // `deadline` or later: a deadline past one look interval after the bot
  // could start to look means that every reader of the room has ticked
  // since. At the outermost level that is the whole bot. Inside a pause
  // that began after the line was played, the handler that pauses met the
  // line already (it began with it in the room), and the other readers
  // have ticked since; a line played inside the pause waits for its end.
  if (look_pending_ && deadline > look_from_ + kLookInterval && (outer_ || nested_since_ > look_from_)) {
    look_pending_ = false;
  }
  const InputLine* next = input_.PeekLine();
  if (!delivering_ && ((next != nullptr && MayPlay(*next)) || (input_.Ended() && !end_reported_ && MayEnd()))) {
    return;  // the next pass plays it
  }
  if (deadline == kNever) {
    WaitForInput(kNever);
    return;
  }
  const Micros now = Now();
  if (deadline > now) WaitForInput(deadline - now);
}

std::optional<std::string> RealtimeBackend::ReadLineNow() {
  for (;;) {
    if (auto line = input_.TakeLine()) return std::move(line->text);
    if (input_.Ended()) return std::nullopt;
    WaitForInput(kNever);
  }
}

}  // namespace vantors::sim
