#pragma once
// One seeded soak: the real bot on the in-memory client and virtual time,
// in this process, played by the room generator through the simulator's
// world while the checker holds the invariants after every step.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/soak/room_generator.h"

namespace vantors::soak {

struct SoakOptions {
  std::uint64_t seed = 1;
  double hours = 1;               // virtual hours to play
  std::string folder;             // the application folder, empty at the start
  GeneratorOptions generator;
  std::ostream* scenario = nullptr;  // receives every line played, as a scenario
  std::function<void()> on_step;     // called on every pass of the loop's pump and every event
};

struct SoakResult {
  bool ok = true;
  std::string failure;            // what broke and when
  std::string replay;             // a scenario that plays the failing stretch again
  std::vector<std::string> last_events;  // the events just before the failure
  double virtual_hours = 0;
  long long acts = 0;
  long long checks = 0;
  int restarts = 0;
  // Heap bytes held beside the client's transcript and the replay text,
  // once every virtual hour.
  std::vector<std::size_t> memory;
};

SoakResult RunSoak(const SoakOptions& options);

// Whether the hourly figures stay flat: none of the later half exceeds the
// highest of the earlier half by more than `slack` bytes. Says why not.
bool MemoryFlat(const std::vector<std::size_t>& hourly, std::size_t slack, std::string& why);

}  // namespace vantors::soak
