#pragma once
// The client's side of a scenario on the in-memory client.
#include "client/fake/fake_client.h"
#include "scenario/client_world.h"

namespace vantors::sim {

class FakeClientWorld : public ClientWorld {
 public:
  FakeClientWorld(EventLoop& loop, FakeClient& client) : loop_(loop), client_(client), tag_(loop.NewTag()) {}
  void ApplyClientCommand(const ScriptCommand& cmd) override;

 private:
  // The members of a wave join and speak later, each at his time.
  void StartWave(const ScriptCommand& cmd);

  EventLoop& loop_;
  FakeClient& client_;
  int tag_;  // the world's later events outlive any one run of the bot
};

}  // namespace vantors::sim
