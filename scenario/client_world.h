#pragma once
// A world in which the client's side of a scenario is played: the in-memory
// client of the simulator, or the stand-in client under Wine. Each world
// carries out the client's commands in one place, a case per verb.
#include "scenario/script.h"

namespace vantors::sim {

class ClientWorld {
 public:
  virtual ~ClientWorld() = default;
  // Carries out a command whose verb is the client's (SideOf gives
  // VerbSide::Client); any other command changes nothing.
  virtual void ApplyClientCommand(const ScriptCommand& cmd) = 0;
};

}  // namespace vantors::sim
