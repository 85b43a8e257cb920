#pragma once
// The client watch (every 500 ms, from the start): out of a room in which
// the bot sits alone without owning it, and back into the room that room
// recovery remembers.
#include "base/event_loop.h"
#include "core/feature.h"

namespace vantors {

class Bot;
class RoomRecovery;

class ClientWatch : public Feature {
 public:
  ClientWatch(Bot& bot, const RoomRecovery& recovery);

  void SetRunning(bool on) { timer_.SetEnabled(on); }
  bool Running() const { return timer_.Enabled(); }

  void Tick();

 private:
  Bot& bot_;
  const RoomRecovery& recovery_;
  Timer timer_;
};

}  // namespace vantors
