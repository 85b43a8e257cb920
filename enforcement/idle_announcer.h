#pragma once
// The idle announcer (every minute while the owner is idle): says in the
// room for how long the owner has been away, and why.
#include <cstdint>
#include <string>

#include "base/event_loop.h"
#include "core/feature.h"

namespace vantors {

class Bot;

class IdleAnnouncer : public Feature {
 public:
  explicit IdleAnnouncer(Bot& bot);

  // ".idle REASON": the reason is replaced and the announcer runs; idle
  // again while idle keeps its minute and its count.
  void GoIdle(std::string reason);
  // ".xidle": the announcer stops and the count starts over from 0.
  void Back();
  bool Running() const { return timer_.Enabled(); }
  int Minutes() const { return minutes_; }
  const std::string& Reason() const { return reason_; }

  // One announcement, as the timer makes it.
  void Tick();

  void Started(const LastLine& last) override;
  void ReportState(StateRows& rows) const override;

 private:
  Bot& bot_;
  std::string reason_;
  // The count shown next, in minutes; 1 before the first ".xidle".
  int minutes_ = 1;
  Timer timer_;
};

// "HH:MM" of a minute count: the minutes past the hour and the hours, which
// wrap at 60 (3600 minutes show as "00:00"). Negative counts show as "00:00".
std::string IdleClockText(std::int16_t minutes);

// The highest minute count the announcer keeps; it stays there rather than
// wrapping.
inline constexpr int kMaxIdleMinutes = 32767;

}  // namespace vantors
