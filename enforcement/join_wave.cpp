#include "enforcement/join_wave.h"

#include <algorithm>

namespace vantors {

JoinWave::JoinWave(int joins, double seconds, double lock_seconds)
    : joins_(std::max(joins, 1)),
      drain_per_second_(seconds > 0 ? std::max(joins, 1) / seconds : 0),
      lock_seconds_(lock_seconds) {}

double JoinWave::Drained(double now) const {
  return std::max(0.0, level_ - drain_per_second_ * std::max(0.0, now - last_));
}

JoinWave::Outcome JoinWave::Join(double now) {
  Outcome outcome;
  const double drained = Drained(now);
  if (drained <= 0) {
    // The bucket ran empty: a new wave begins with this join.
    wave_joins_ = 0;
    wave_start_ = now;
  }
  level_ = drained + 1;
  last_ = now;
  ++wave_joins_;
  outcome.level = level_;
  if (Locked(now)) {
    if (level_ >= joins_) until_ = std::max(until_, now + lock_seconds_);
  } else if (level_ > joins_) {
    locked_ = true;
    until_ = now + lock_seconds_;
    outcome.lock_started = true;
  }
  return outcome;
}

bool JoinWave::TakeEnded(double now) {
  if (!locked_ || now < until_) return false;
  locked_ = false;
  return true;
}

void JoinWave::Lock(double now, double seconds) {
  locked_ = true;
  until_ = now + seconds;
}

}  // namespace vantors
