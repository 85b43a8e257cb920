#pragma once
// The client's side of a scenario on the in-memory client.
#include "client/fake/fake_client.h"
#include "scenario/client_world.h"

namespace vantors::sim {

class FakeClientWorld : public ClientWorld {
 public:
  explicit FakeClientWorld(FakeClient& client) : client_(client) {}
  void ApplyClientCommand(const ScriptCommand& cmd) override;

 private:
  FakeClient& client_;
};

}  // namespace vantors::sim
