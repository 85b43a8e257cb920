#pragma once
// Virtual time with no outside events: the clock stands still while handlers
// run and jumps to whatever is due next. Tests and benchmarks drive the bot
// with it; the scenario runner has its own, which also plays the script.
#include <algorithm>

#include "base/event_loop.h"

namespace vantors {

class VirtualClock : public LoopBackend {
 public:
  Micros Now() const override { return now; }
  void DeliverReady() override {}
  void WaitUntil(Micros deadline) override {
    if (deadline != kNever) now = std::max(now, deadline);
  }

  Micros now = 0;
};

}  // namespace vantors
