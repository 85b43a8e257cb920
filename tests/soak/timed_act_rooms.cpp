// The timed-act rooms of the generator: the owner bans and mutes for a
// time (seconds to hours, or the room's default), lifts early, brings the
// members back while it lasts and after, acts on them by hand meanwhile
// (.ape, .rpe, .uneject, .x, .unx, another .ban or .mute), and closes the
// program across the ends, so that what ended while it was closed is lifted
// at the next start.
#include "tests/soak/timed_act_rooms.h"

#include <algorithm>
#include <limits>

#include "base/utc_time.h"
#include "core/bot.h"
#include "moderation/timed_bans.h"
#include "tests/soak/room_generator.h"

namespace vantors::soak {

namespace {

// Empty: the room's default.
const std::vector<std::string> kDurations = {"", "", "", "15s", "40s", "90s", "2m", "3m",
                                             "5m", "10m", "25m", "1h", "2h", "1h30m"};

bool Holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

void Remember(std::vector<std::string>& names, const std::string& name) {
  if (!Holds(names, name)) names.push_back(name);
}

std::vector<std::string> Names(const TimedActs& acts) {
  std::vector<std::string> names;
  for (const TimedAct& act : acts.acts()) names.push_back(act.name);
  return names;
}

}  // namespace

void AddTimedActSettings(std::vector<std::string>& prelude, const TimedActRoom& room) {
  const std::vector<std::string> settings = {"COMMANDS=extra", "BAN_DEFAULT=" + room.ban_default,
                                             "MUTE_DEFAULT=" + room.mute_default, "STRIKES=" + room.strikes,
                                             "STRIKE_ACTION=" + room.strike_action};
  auto extras = std::find(prelude.begin(), prelude.end(), "[extras]");
  if (extras == prelude.end()) {
    // prefs.ini is the prelude's only file: its "end" is the last one.
    auto end = std::find(prelude.rbegin(), prelude.rend(), "end").base() - 1;
    extras = prelude.insert(end, "[extras]");
  }
  prelude.insert(extras + 1, settings.begin(), settings.end());
}

std::string RoomGenerator::TimedDuration() {
  const std::string& duration = Pick(kDurations);
  return duration.empty() ? duration : " " + duration;
}

void RoomGenerator::TimedActEpisode(sim::World& world) {
  Bot* bot = world.bot();
  if (!bot) return Wait(1);
  const auto present = Present(world);
  const auto absent = Absent(world);
  // Once more, a member just caught.
  if (!timed_room_.rejoin.empty()) {
    const std::string name = std::move(timed_room_.rejoin);
    timed_room_.rejoin.clear();
    if (Holds(absent, name)) Line("join " + name);
    return Wait(Uniform(0.3, 4));
  }
  const TimedBans& timed = bot->Get<TimedBans>();
  if (Chance(0.4)) return Warnings(world);
  if (options_.undo && Chance(0.1)) {
    // The last act undone, and now and then the one before.
    for (int i = Chance(0.3) ? 2 : 1; i > 0; --i) {
      Say(kUser, ".undo");
      Wait(Uniform(2.5, 6));
    }
    return;
  }
  const double roll = Uniform(0, 100);
  if (roll < 20 && !present.empty()) {
    // Operators and immune members among them: refused.
    const std::string& name = Pick(present);
    Remember(timed_room_.acted_on, name);
    Say(kUser, ".ban " + Fragment(name) + TimedDuration());
    Wait(Uniform(0.5, 5));
  } else if (roll < 32 && !present.empty()) {
    const std::string& name = Pick(present);
    Remember(timed_room_.acted_on, name);
    Say(kUser, ".mute " + Fragment(name) + TimedDuration());
    Wait(Uniform(1.5, 5));
  } else if (roll < 50) {
    // One acted on comes back: while his ban or mute lasts, or after; a
    // banned one perhaps once more when he has been caught.
    std::vector<std::string> away;
    for (const auto& name : timed_room_.acted_on) {
      if (Holds(absent, name)) away.push_back(name);
    }
    if (away.empty()) return Wait(Uniform(0.5, 3));
    const std::string& name = Pick(away);
    Line("join " + name);
    if (timed.bans().Find(name) && Chance(0.4)) timed_room_.rejoin = name;
    Wait(Uniform(0.2, 5));
  } else if (roll < 56) {
    // A muted member leaves and comes back.
    std::vector<std::string> muted;
    for (const auto& name : Names(timed.mutes())) {
      if (Holds(present, name)) muted.push_back(name);
    }
    if (muted.empty()) return Wait(Uniform(0.5, 3));
    const std::string& name = Pick(muted);
    Line("part " + name);
    Wait(Uniform(0.5, 20));
    Line("join " + name);
    Wait(Uniform(0.3, 4));
  } else if (roll < 64) {
    const bool ban = Chance(0.6);
    const auto names = Names(ban ? timed.bans() : timed.mutes());
    if (names.empty()) return Wait(Uniform(0.5, 3));
    Say(kUser, (ban ? ".unban " : ".unmute ") + Fragment(Pick(names)));
    Wait(Uniform(1, 4));
  } else if (roll < 82) {
    ByHand(world);
  } else if (roll < 87) {
    Say(kUser, ".bans?");
    Wait(Uniform(1, 3 + 0.7 * static_cast<double>(timed.bans().acts().size())));
  } else if (roll < 90 && options_.look_alikes) {
    // Someone whose name reads as the user's: never banned nor muted.
    const std::string look_alike = Pick(std::vector<std::string>{"OWNER", "O wner"});
    Line("join " + look_alike);
    Wait(Uniform(0.5, 3));
    Say(kUser, Pick(std::vector<std::string>{".ban own", ".ban wne 2m", ".mute own", ".mute wne 1h"}));
    Wait(Uniform(2, 6));
    Line("part " + look_alike);
  } else if (roll < 96) {
    CloseAcrossEnds(world);
  } else if (roll < 98) {
    Wait(Uniform(30, 400));  // a quiet spell: ends come, strikes fade
  } else {
    Wait(Uniform(30, 400));  // a quiet spell: ends come
  }
}

// The owner's acts by hand on a banned or muted member, each of which ends
// or replaces what is pending on him.
void RoomGenerator::ByHand(sim::World& world) {
  Bot* bot = world.bot();
  const TimedBans& timed = bot->Get<TimedBans>();
  const auto present = Present(world);
  const auto absent = Absent(world);
  const auto banned = Names(timed.bans());
  const auto muted = Names(timed.mutes());
  const double roll = Uniform(0, 100);
  if (roll < 20 && !banned.empty()) {
    // Made permanent before the ban ends: he stays out.
    const std::string& name = Pick(banned);
    Remember(timed_room_.made_permanent, name);
    Say(kUser, ".ape " + name);
    Wait(Uniform(2.5, 5));
  } else if (roll < 35 && !timed_room_.made_permanent.empty()) {
    const std::string name = Pick(timed_room_.made_permanent);
    timed_room_.made_permanent.erase(
        std::find(timed_room_.made_permanent.begin(), timed_room_.made_permanent.end(), name));
    Say(kUser, ".rpe " + name);
    Wait(Uniform(2, 5));
    if (Chance(0.7) && Holds(Ejected(world), name)) {
      Say(kUser, ".uneject " + Fragment(name));
      Wait(Uniform(1.5, 4));
    }
  } else if (roll < 55 && !banned.empty()) {
    Say(kUser, ".uneject " + Fragment(Pick(banned)));
    Wait(Uniform(1.5, 4));
  } else if (roll < 70) {
    // Banned again: the new end replaces the pending one. He has to be in
    // the room for that: just back, before the watch has caught him.
    std::vector<std::string> away;
    for (const auto& name : banned) {
      if (Holds(absent, name)) away.push_back(name);
    }
    if (away.empty()) return Wait(Uniform(0.5, 3));
    const std::string& name = Pick(away);
    Line("join " + name);
    Wait(Uniform(0.05, 1.5));
    Say(kUser, ".ban " + Fragment(name) + TimedDuration());
    Wait(Uniform(1.5, 5));
  } else {
    std::vector<std::string> here;
    for (const auto& name : muted) {
      if (Holds(present, name)) here.push_back(name);
    }
    if (here.empty()) return Wait(Uniform(0.5, 3));
    const std::string& name = Pick(here);
    // Ignored or unignored by hand, or muted again for another time.
    Say(kUser, Pick(std::vector<std::string>{".x ", ".unx ", ".mute "}) + Fragment(name) +
                   (Chance(0.3) ? TimedDuration() : ""));
    Wait(Uniform(2.5, 5));
  }
}

// The owner warns members, some again and again until the threshold takes
// its action, asks for their strikes and pardons them.
void RoomGenerator::Warnings(sim::World& world) {
  const auto present = Present(world);
  if (present.empty()) return Wait(Uniform(0.5, 3));
  std::vector<std::string> warned_here;
  for (const auto& name : timed_room_.warned) {
    if (Holds(present, name)) warned_here.push_back(name);
  }
  const double roll = Uniform(0, 100);
  if (roll < 75) {
    const std::string name = !warned_here.empty() && Chance(0.8) ? Pick(warned_here) : Pick(present);
    Remember(timed_room_.warned, name);
    Remember(timed_room_.acted_on, name);
    Say(kUser, ".warn " + Fragment(name) + Pick(std::vector<std::string>{"", "", " spam", " posting ads", " be nice"}));
    Wait(Uniform(1.5, 6));
  } else if (roll < 90 && !timed_room_.warned.empty()) {
    Say(kUser, ".strikes? " + Fragment(Pick(timed_room_.warned)));
    Wait(Uniform(1.5, 3));
  } else if (!timed_room_.warned.empty()) {
    Say(kUser, ".pardon " + Fragment(Pick(timed_room_.warned)));
    Wait(Uniform(1.5, 3));
  } else {
    Wait(Uniform(0.5, 3));
  }
}

// The program is closed and started again later, past the next end when one
// comes within two hours; banned members may come back meanwhile.
void RoomGenerator::CloseAcrossEnds(sim::World& world) {
  Bot* bot = world.bot();
  const TimedBans& timed = bot->Get<TimedBans>();
  const EpochSeconds now = bot->UtcNow();
  EpochSeconds next = std::numeric_limits<EpochSeconds>::max();
  for (const TimedActs* acts : {&timed.bans(), &timed.mutes()}) {
    for (const TimedAct& act : acts->acts()) next = std::min(next, act.until);
  }
  const double closed =
      next - now < 2 * 3600 ? static_cast<double>(std::max<EpochSeconds>(next - now, 0)) + Uniform(1, 90) : Uniform(3, 120);
  const auto absent = Absent(world);
  std::vector<std::string> away;
  for (const auto& name : Names(timed.bans())) {
    if (Holds(absent, name)) away.push_back(name);
  }
  Line("click close");
  Wait(closed / 2);
  if (!away.empty() && Chance(0.5)) Line("join " + Pick(away));
  Wait(closed / 2);
  timed_room_.closed = true;
}

void RoomGenerator::StartAfterClose(sim::World& world) {
  if (world.Running()) return Wait(1);
  timed_room_.closed = false;
  Line("start");
  Wait(1);
  AfterRestart();
}

}  // namespace vantors::soak
