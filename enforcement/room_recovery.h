#pragma once
// Room recovery (every millisecond while on): it keeps the title of the
// room the user is in, and when the client puts up its modal message (the
// room was lost) answers it and goes back into that room.
#include <string>

#include "base/event_loop.h"
#include "core/feature.h"

namespace vantors {

class Bot;

class RoomRecovery : public Feature {
 public:
  explicit RoomRecovery(Bot& bot);

  void SetRunning(bool on) { timer_.SetEnabled(on); }
  bool Running() const { return timer_.Enabled(); }
  // The title of the room last seen while recovery ran.
  const std::string& RememberedRoom() const { return room_; }

  // One tick: the title taken over, then the modal message answered.
  void Tick();

  void ReportState(StateRows& rows) const override;

 private:
  // Answers the client's modal message and goes back to the room.
  void RecoverRoom();

  Bot& bot_;
  // Until recovery has seen a room, the room it goes back to (and the one
  // the client watch opens) is called "Label7", the placeholder it starts
  // with: users see it in the private room's link after a restart, so the
  // value stays as it always was.
  std::string room_ = "Label7";
  Timer timer_;
};

}  // namespace vantors
