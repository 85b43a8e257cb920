#pragma once
// The owner command engine: every 10 ms it reads the transcript's last line
// and runs the owner's command it finds there, once.
#include <string>

#include "base/event_loop.h"
#include "client/chat_client.h"
#include "core/feature.h"

namespace vantors {

class Bot;

class OwnerEngine : public Feature {
 public:
  // The engine ticks from the moment it is made.
  explicit OwnerEngine(Bot& bot);

  // One tick (Form1.Timer1).
  void Tick();
  bool Running() const { return timer_.Enabled(); }
  void SetRunning(bool on) { timer_.SetEnabled(on); }

  // The line that is last at the start was said before it.
  void Started(const LastLine& last) override { acted_ = last.id; }

 private:
  Bot& bot_;
  // The transcript line the engine last acted on.
  LineId acted_ = 0;
  // What the engine last examined: the line (its identity names its text:
  // a line that reads differently is another line), and the gate and the
  // user's screen name it read it with. While all of them stay as they
  // were, so does the outcome (no command of the owner's, or one acted on),
  // and the tick looks no further.
  struct Examined {
    LineId id = 0;
    bool gate_open = true;
    std::string user;
  } examined_;
  Timer timer_;
};

}  // namespace vantors
