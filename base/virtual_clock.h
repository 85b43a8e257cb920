#pragma once
// Virtual time, the one of every test: the clock stands still while handlers
// run and jumps to whatever is due next, a timer's tick or the next outside
// event. The unit tests and benchmarks run it bare; the scenario runner feeds
// it a script's commands and the soak a generated room's lines.
#include <algorithm>
#include <functional>
#include <utility>

#include "base/event_loop.h"

namespace vantors {

class VirtualClock : public LoopBackend {
 public:
  // The outside events: plays what is due at `now` and returns when the next
  // one is due (kNever: none will come). It is asked again at once while the
  // time it gives is not later than `now`, so a run of events due together
  // plays before any handler.
  using Feed = std::function<Micros(Micros now)>;

  // From now on the outside events come from `feed`, the first one at once.
  void SetFeed(Feed feed) {
    feed_ = std::move(feed);
    next_ = feed_ ? now : kNever;
  }
  // Runs on every pass of the pump but a turn's, before the outside events
  // (a turn lets none in: LoopBackend::DeliverReadyInTurn).
  void SetOnPass(std::function<void()> on_pass) { on_pass_ = std::move(on_pass); }

  Micros Now() const override { return now; }
  void DeliverReady() override {
    if (on_pass_) on_pass_();
    while (feed_ && next_ <= now) {
      const Micros at = feed_(now);
      // An event that ran the loop (a command that pauses) has let the feed
      // play the events after it meanwhile: the time they set holds.
      next_ = std::max(next_, at);
    }
  }
  // With nothing due and no outside event to come the clock stays where it
  // is; otherwise it moves on to the earlier of the two, never back.
  void WaitUntil(Micros deadline) override {
    const Micros to = std::min(deadline, next_);
    if (to != kNever) now = std::max(now, to);
  }

  Micros now = 0;

 private:
  Feed feed_;
  Micros next_ = kNever;
  std::function<void()> on_pass_;
};

}  // namespace vantors
