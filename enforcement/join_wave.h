#pragma once
// The raid guard's count of joins (RAID=JOINS/SECONDS): a leaky bucket. Each
// join adds one; the level drains at JOINS per SECONDS, so a steady trickle
// never fills it while a wave does, and there is no window that empties all
// at once. When the level passes JOINS the room is locked for `lock_seconds`;
// every join that finds the bucket still full (level at JOINS or more) keeps
// the lock for `lock_seconds` from then. Times are the loop's, in seconds.
namespace vantors {

class JoinWave {
 public:
  JoinWave(int joins, double seconds, double lock_seconds);

  struct Outcome {
    bool lock_started = false;  // this join locked the room
    double level = 0;           // the bucket after this join
  };
  // A join counted at `now`.
  Outcome Join(double now);

  bool Locked(double now) const { return locked_ && now < until_; }
  // True once, at the first call after a lock has run out (or was ended by
  // hand with Unlock): the caller says the lockdown is over.
  bool TakeEnded(double now);
  // A lock by hand for `seconds` from `now` (longer than one already running
  // or not).
  void Lock(double now, double seconds);
  void Unlock() { until_ = 0; }

  double until() const { return until_; }
  // The wave that is being counted: its joins and its first join's time.
  int wave_joins() const { return wave_joins_; }
  double wave_start() const { return wave_start_; }
  double lock_seconds() const { return lock_seconds_; }

 private:
  double Drained(double now) const;

  int joins_;
  double drain_per_second_;
  double lock_seconds_;
  double level_ = 0;
  double last_ = 0;
  int wave_joins_ = 0;
  double wave_start_ = 0;
  bool locked_ = false;  // a lock began and its end was not yet taken
  double until_ = 0;
};

}  // namespace vantors
