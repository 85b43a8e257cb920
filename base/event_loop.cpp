#include "base/event_loop.h"

#include <cmath>
#include <utility>

namespace vantors {

Micros SecondsToMicros(double seconds) {
  if (!(seconds > 0)) return 0;
  // 0.7 s is 699999.99... in binary; a tolerance keeps it at 700000 µs.
  return static_cast<Micros>(std::ceil(seconds * 1e6 - 1e-6));
}

// ---- Timer handle ---------------------------------------------------------

Timer::Timer(EventLoop& loop, std::string name, Micros interval, std::function<void()> handler)
    : loop_(&loop), id_(loop.AddTimer(std::move(name), interval, std::move(handler))) {}

Timer::Timer(Timer&& other) noexcept : loop_(other.loop_), id_(other.id_) {
  other.loop_ = nullptr;
  other.id_ = -1;
}

Timer& Timer::operator=(Timer&& other) noexcept {
  if (this != &other) {
    if (loop_) loop_->RemoveTimer(id_);
    loop_ = std::exchange(other.loop_, nullptr);
    id_ = std::exchange(other.id_, -1);
  }
  return *this;
}

Timer::~Timer() {
  if (loop_) loop_->RemoveTimer(id_);
}

void Timer::SetEnabled(bool enabled) {
  if (loop_) loop_->SetTimerEnabled(id_, enabled);
}

bool Timer::Enabled() const { return loop_ && loop_->TimerEnabled(id_); }

// ---- Loop -----------------------------------------------------------------

EventLoop::EventLoop(LoopBackend& backend) : backend_(backend) {}

int EventLoop::AddTimer(std::string name, Micros interval, std::function<void()> handler) {
  auto slot = std::make_unique<TimerSlot>();
  slot->name = std::move(name);
  slot->interval = interval > 0 ? interval : 1;
  slot->handler = std::move(handler);
  // Reuse a dead slot that is not on the stack.
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    if (!timers_[i]->alive && !timers_[i]->running) {
      timers_[i] = std::move(slot);
      return static_cast<int>(i);
    }
  }
  timers_.push_back(std::move(slot));
  return static_cast<int>(timers_.size() - 1);
}

void EventLoop::RemoveTimer(int id) {
  TimerSlot& slot = *timers_.at(static_cast<std::size_t>(id));
  slot.alive = false;
  slot.enabled = false;
  // A handler that is running is released when it returns (RunTimer).
  if (!slot.running) slot.handler = nullptr;
}

void EventLoop::SetTimerEnabled(int id, bool enabled) {
  TimerSlot& slot = *timers_.at(static_cast<std::size_t>(id));
  if (!slot.alive || slot.enabled == enabled) return;
  slot.enabled = enabled;
  if (enabled) {
    // Enabling starts a fresh interval; the start order breaks ties.
    slot.due = Now() + slot.interval;
    slot.seq = next_seq_++;
    ++slot.generation;
  }
}

bool EventLoop::TimerEnabled(int id) const {
  const TimerSlot& slot = *timers_.at(static_cast<std::size_t>(id));
  return slot.alive && slot.enabled;
}

void EventLoop::Post(Micros at, int tag, std::function<void()> fn) {
  const std::uint64_t seq = next_seq_++;
  posted_.emplace(seq, PostedEvent{at, seq, tag, std::move(fn)});
  posted_at_.insert(at);
}

void EventLoop::PostOutside(Micros at, int tag, std::function<void()> fn) {
  const std::uint64_t seq = next_seq_++;
  posted_.emplace(seq, PostedEvent{at, seq, tag, std::move(fn), true});
  posted_at_.insert(at);
}

void EventLoop::PostSameInstant(Micros at, int tag, std::function<void()> fn) {
  const std::uint64_t seq = next_seq_++;
  posted_.emplace(seq, PostedEvent{at, seq, tag, std::move(fn), false, true});
  posted_at_.insert(at);
}

void EventLoop::CancelPosted(int tag) {
  for (auto it = posted_.begin(); it != posted_.end();) {
    if (it->second.tag != tag) {
      ++it;
      continue;
    }
    posted_at_.erase(posted_at_.find(it->second.at));
    it = posted_.erase(it);
  }
}

Micros EventLoop::NextDue() const {
  Micros next = posted_at_.empty() ? kNever : *posted_at_.begin();
  for (const auto& t : timers_) {
    if (t->alive && t->enabled && !t->running) next = std::min(next, t->due);
  }
  return next;
}

bool EventLoop::RunOneDue() {
  const Micros now = Now();
  // Posted events first, in the order they were posted; a turn leaves the
  // events from outside for later.
  const bool turn = InTurn();
  // The first posted that is due: events still to come (and, in a turn,
  // those from outside) are few, so the walk past them is short.
  auto best = posted_.end();
  if (!posted_at_.empty() && *posted_at_.begin() <= now) {
    for (auto it = posted_.begin(); it != posted_.end(); ++it) {
      if (it->second.at > now || (turn && it->second.outside)) continue;
      best = it;
      break;
    }
  }
  if (best != posted_.end()) {
    if (!best->second.same_instant) ++instant_;
    std::function<void()> fn = std::move(best->second.fn);
    posted_at_.erase(posted_at_.find(best->second.at));
    posted_.erase(best);
    fn();
    return true;
  }
  // Then the timer due first; ties go to the one started first.
  TimerSlot* pick = nullptr;
  for (const auto& t : timers_) {
    if (!t->alive || !t->enabled || t->running || t->due > now) continue;
    if (!pick || t->due < pick->due || (t->due == pick->due && t->seq < pick->seq)) pick = t.get();
  }
  if (!pick) return false;
  RunTimer(*pick);
  return true;
}

void EventLoop::RunTimer(TimerSlot& slot) {
  // While the handler runs the timer is skipped; afterwards it is moved to
  // its next slot after now, so ticks missed meanwhile merge into one.
  struct Done {
    EventLoop& loop;
    TimerSlot& slot;
    std::uint64_t generation;
    ~Done() {
      slot.running = false;
      if (!slot.alive) {
        slot.handler = nullptr;
        return;
      }
      if (!slot.enabled || slot.generation != generation) return;
      const Micros now = loop.Now();
      Micros next = slot.due + slot.interval;
      if (next <= now) next = slot.due + ((now - slot.due) / slot.interval + 1) * slot.interval;
      slot.due = next;
    }
  } done{*this, slot, slot.generation};
  slot.running = true;
  slot.handler();
}

void EventLoop::PumpUntil(Micros until) {
  // At the depth limit the pump only lets time pass: timers and posted
  // events that fall due wait, in their order, until an outer handler
  // returns and a shallower pump runs them. Outside events are still taken
  // in; they only post work for the bot.
  const bool holding = depth_ >= kMaxDepth;
  // The handler that pumps sees a new instant once the pump is over, and
  // whatever runs inside it sees another.
  struct Depth {
    int& d;
    std::uint64_t& instant;
    Depth(int& depth, std::uint64_t& now) : d(depth), instant(now) {
      ++d;
      ++instant;
    }
    ~Depth() {
      --d;
      ++instant;
    }
  } depth{depth_, instant_};
  for (;;) {
    if (ended_ && depth_ > 1) throw ProgramEnded{};
    if (InTurn()) {
      backend_.DeliverReadyInTurn();
    } else {
      backend_.DeliverReady();
    }
    if (!holding && RunOneDue()) continue;
    if (Now() >= until) return;
    backend_.WaitUntil(holding ? until : std::min(until, NextDue()));
    ++instant_;
  }
}

void EventLoop::Turn() {
  struct Mark {
    int& mark;
    int saved;
    Mark(int& m, int depth) : mark(m), saved(m) { mark = depth; }
    ~Mark() { mark = saved; }
  } mark{turn_depth_, depth_ + 1};
  PumpUntil(Now());
}

void EventLoop::Pause(double seconds) {
  if (ended_) throw ProgramEnded{};
  const Micros until = Now() + SecondsToMicros(seconds);
  PumpUntil(until);
  if (ended_) throw ProgramEnded{};
}

bool EventLoop::WaitFor(const std::function<bool()>& done, double seconds, double poll_seconds) {
  const Micros deadline = Now() + SecondsToMicros(seconds);
  const Micros poll = std::max<Micros>(1, SecondsToMicros(poll_seconds));
  for (;;) {
    if (ended_) throw ProgramEnded{};
    if (done()) return true;
    if (Now() >= deadline) return false;
    PumpUntil(std::min(deadline, Now() + poll));
  }
}

void EventLoop::EndProgram() {
  ended_ = true;
  throw ProgramEnded{};
}

}  // namespace vantors
