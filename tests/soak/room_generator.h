#pragma once
// A seeded generator of hostile but plausible chat rooms, one scenario line
// at a time: members join, part and chat in bursts, the owner and operators
// give commands (refused ones among them, in floods), echoes come late, the
// room is lost and recovered, the client puts up its modal box, the program
// is restarted over its files. The same seed gives the same room.
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "sim/world.h"
#include "tests/soak/timed_act_rooms.h"
#include "tests/soak/extras_rooms.h"

namespace vantors::soak {

inline constexpr const char* kUser = "Owner";

struct GeneratorOptions {
  // Mostly commands that save a file (operators, immune members, phrases,
  // ejects): what the kill test wants in flight.
  bool save_heavy = false;
  // Episodes that can be left out while a fault they find is being mended.
  bool echo_delays = true;
  bool refusal_floods = true;
  bool look_alikes = true;
  // Now and then a restart finds one list file that cannot be read (the
  // soak puts a read fault in the file layer's way for that run).
  bool unreadable_files = true;
  // One room in three has the service's send limit, and the bot paces its
  // lines below it.
  bool paced_rooms = true;
  // One unpaced room in four has the raid guard on (RAID=6/10, RAID_LOCK=2m)
  // and now and then a wave of new members.
  bool raid_waves = true;
  // Every second room has COMMANDS=extra, and the owner bans and mutes for a
  // time, acts by hand on those members and closes the program across ends.
  bool timed_acts = true;
  // In those rooms the owner undoes the bot's last acts now and then.
  bool undo = true;
  // Every stretch but a seed's first draws an [extras] section (extras_rooms.h)
  // and has floods of lines.
  bool extras_rooms = true;
  bool floods = true;
};

class RoomGenerator {
 public:
  RoomGenerator(std::uint64_t seed, GeneratorOptions options = {});

  // The next line of the scenario ("wait 0.3", "say Maple: .imm bir", …).
  // The world is looked at to pick members who are there.
  std::string Next(sim::World& world);

  // The lines that bring a fresh world to where the room begins.
  std::vector<std::string> Prelude() const;

  // The [extras] section of the stretch being played.
  const ExtrasRooms& extras() const { return extras_; }

 private:
  std::vector<std::string> RoomPrelude() const;
  void Plan(sim::World& world);
  void Chatter(sim::World& world, int lines, double min_gap, double max_gap);
  void OwnerCommand(sim::World& world);
  void OperatorCommand(sim::World& world);
  void RefusalFlood(sim::World& world);
  void Permissions();
  void GrowingLine(sim::World& world);
  void JoinOrPart(sim::World& world);
  void LoseRoom(sim::World& world);
  void ModalBox(sim::World& world);
  void AfterRestart();
  void SaveHeavy(sim::World& world);
  void Wave();
  // The timed-act rooms' episodes (timed_act_rooms.cpp).
  void TimedActEpisode(sim::World& world);
  void ByHand(sim::World& world);
  void CloseAcrossEnds(sim::World& world);
  void StartAfterClose(sim::World& world);
  void Warnings(sim::World& world);
  std::string TimedDuration();
  void Flood(sim::World& world);

  void Say(const std::string& who, const std::string& text);
  void Wait(double seconds);
  void Line(std::string line) { queue_.push_back(std::move(line)); }

  std::vector<std::string> Present(sim::World& world) const;
  std::vector<std::string> Absent(sim::World& world) const;
  std::vector<std::string> Operators(sim::World& world) const;
  std::vector<std::string> Ejected(sim::World& world) const;
  std::string Fragment(const std::string& name);
  double Uniform(double lo, double hi);
  int Int(int lo, int hi);
  bool Chance(double p);
  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(Int(0, static_cast<int>(items.size()) - 1))];
  }

  GeneratorOptions options_;
  bool paced_ = false;  // this room has a send limit and PACE= on
  bool raid_ = false;   // this room has the raid guard on
  int waves_ = 0;
  bool timed_ = false;  // this room bans and mutes for a time
  TimedActRoom timed_room_;
  std::mt19937_64 rng_;
  std::deque<std::string> queue_;
  double clock_ = 0;             // seconds of the scenario so far
  double next_restart_ = 0;
  long next_trim_lines_ = 0;
  long lines_said_ = 0;
  bool fresh_ = true;
  bool perm_added_ = false;
  bool phrase_added_ = false;
  ExtrasRooms extras_;
};

}  // namespace vantors::soak
