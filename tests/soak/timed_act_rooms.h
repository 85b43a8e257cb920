#pragma once
// The generator's rooms with timed bans and mutes (COMMANDS=extra): what
// such a room chose at its start, and the members it has banned or muted,
// to bring them back, act on them by hand, and close the program across
// their ends.
#include <string>
#include <vector>

namespace vantors::soak {

struct TimedActRoom {
  std::string ban_default;   // BAN_DEFAULT= of this room
  std::string mute_default;  // MUTE_DEFAULT= of this room
  std::string strikes;       // STRIKES= and STRIKE_ACTION= of this room
  std::string strike_action;
  // Members the owner has warned: warned again, they reach the threshold.
  std::vector<std::string> warned;
  // Members the owner has banned or muted, whether or not it still lasts:
  // they come back, during the act and after its end.
  std::vector<std::string> acted_on;
  // Members the owner put on the permanent eject list by hand (taken off
  // again later, so that the room does not empty).
  std::vector<std::string> made_permanent;
  // A banned member to bring back once more at the next step.
  std::string rejoin;
  // The program was closed by its close label: it starts again once it
  // has ended (a close in the middle of nested pauses ends it when they
  // return).
  bool closed = false;
};

// Adds the settings of a timed-act room to a prelude's prefs.ini.
void AddTimedActSettings(std::vector<std::string>& prelude, const TimedActRoom& room);

}  // namespace vantors::soak
