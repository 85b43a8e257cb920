#include "tests/soak/room_generator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/duration.h"
#include "base/text.h"

namespace vantors::soak {

namespace {

// No name holds another, so that a fragment means the members it names.
const std::vector<std::string> kMembers = {
    "Alder", "Birch", "Cedar", "Dogwood", "Elm", "Fir", "Gorse", "Hazel", "Ivy", "Juniper",
    "Kauri", "Laurel", "Maple", "Nutmeg", "Oak", "Poplar", "Quince", "Rowan", "Sorrel", "Teak"};
// Members whose screen names are the user's as the service compares them.
const std::vector<std::string> kLookAlikes = {"OWNER", "O wner"};
constexpr const char* kVandal = "Vandal";  // on the permanent eject list
constexpr const char* kPhrase = "buy cheap pills";  // on the auto-eject list

const std::vector<std::string> kWords = {"hi", "lol", "anyone here", "brb", "what's up", "ok", "nice",
                                         "who is the owner?", "hello all", "heh", ".eject", "eject me",
                                         "buy", "cheap pills", ":)", "a/s/l", "wb", "gtg", "no way"};

const std::vector<std::string> kPermissions = {".allowop", ".xallowop", ".allowimm", ".xallowimm", ".allowdeop",
                                               ".xallowdeop", ".allowunimm", ".xallowunimm", ".allowall",
                                               ".xallowall"};

std::string Seconds(double s) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3f", s);
  return buffer;
}

bool IsUser(const std::string& name) { return name == kUser; }

}  // namespace

namespace {

// The settings a room has of its own, and what the bot takes from them.
std::vector<std::string> RoomSettings(bool paced, bool raid, ExtrasSettings& taken) {
  if (paced) {
    taken.pace.lines = 4;
    taken.pace.seconds = 10;
    return {"PACE=4/10"};
  }
  if (raid) {
    taken.raid.joins = 6;
    taken.raid.seconds = 10;
    taken.raid.lock_seconds = 120;
    return {"RAID=6/10", "RAID_LOCK=2m"};
  }
  return {};
}

ExtrasRooms MakeExtrasRooms(std::uint64_t seed, const GeneratorOptions& options, bool paced, bool raid,
                            const TimedActRoom* timed) {
  ExtrasSettings taken;
  std::vector<std::string> own = RoomSettings(paced, raid, taken);
  if (timed) {
    // The timed acts are followed through the journal: it stays on.
    own.insert(own.end(), {"COMMANDS=extra", "BAN_DEFAULT=" + timed->ban_default,
                           "MUTE_DEFAULT=" + timed->mute_default, "STRIKES=" + timed->strikes,
                           "STRIKE_ACTION=" + timed->strike_action, "JOURNAL=1"});
    taken.extra_commands = true;
    taken.ban_default = ParseDuration(timed->ban_default).value_or(taken.ban_default);
    taken.mute_default = ParseDuration(timed->mute_default).value_or(taken.mute_default);
  }
  return ExtrasRooms(seed, options.extras_rooms && !options.save_heavy, std::move(own), taken);
}

}  // namespace

RoomGenerator::RoomGenerator(std::uint64_t seed, GeneratorOptions options)
    : options_(options),
      paced_(options.paced_rooms && seed % 3 == 0),
      rng_(seed * 0x9E3779B97F4A7C15ull + 1),
      extras_(seed, false, {}, {}) {
  raid_ = options.raid_waves && !paced_ && seed % 4 == 1;
  timed_ = options.timed_acts && seed % 2 == 0;
  if (timed_) {
    timed_room_.ban_default = Pick(std::vector<std::string>{"1m", "5m", "1h"});
    timed_room_.mute_default = Pick(std::vector<std::string>{"30s", "2m", "10m"});
    timed_room_.strikes = Pick(std::vector<std::string>{"2/10m", "3/30m", "3/2h", "4/24h"});
    timed_room_.strike_action = Pick(std::vector<std::string>{"eject", "ban 90s", "ban 1h", "mute 2m", "mute 30m"});
  }
  extras_ = MakeExtrasRooms(seed, options, paced_, raid_, timed_ ? &timed_room_ : nullptr);
  next_restart_ = Uniform(1800, 3 * 3600);
  next_trim_lines_ = 600;
}

std::vector<std::string> RoomGenerator::Prelude() const {
  std::vector<std::string> prelude = RoomPrelude();
  if (timed_) AddTimedActSettings(prelude, timed_room_);
  return prelude;
}

std::vector<std::string> RoomGenerator::RoomPrelude() const {
  // A real client keeps only so much of a room's talk.
  if (raid_) {
    return {"signon Owner", "room lobby", "owner on", "set transcript-cap 40000",
            "file prefs.ini", "[info]", "HANDLE=boss", "[extras]", "RAID=6/10", "RAID_LOCK=2m", "end"};
  }
  if (!paced_) {
    return {"signon Owner", "room lobby", "owner on", "set transcript-cap 40000",
            "file prefs.ini", "[info]", "HANDLE=boss", "end"};
  }
  // The service cuts off a user past 9 lines in 10 s; the bot sends at most
  // 4 in 10 s, so even a restart, whose new program knows nothing of what
  // the last one sent, stays below the limit.
  return {"signon Owner", "room lobby", "owner on", "set transcript-cap 40000", "set send-limit 9/10",
          "file prefs.ini", "[info]", "HANDLE=boss", "[extras]", "PACE=4/10", "end"};
}

double RoomGenerator::Uniform(double lo, double hi) {
  return std::uniform_real_distribution<double>(lo, hi)(rng_);
}

int RoomGenerator::Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

bool RoomGenerator::Chance(double p) { return Uniform(0, 1) < p; }

void RoomGenerator::Say(const std::string& who, const std::string& text) {
  Line("say " + who + ": " + text);
  ++lines_said_;
}

void RoomGenerator::Wait(double seconds) {
  // Whole milliseconds, so that the scenario's text gives the same times.
  const double ms = std::max(1.0, std::round(seconds * 1000));
  Line("wait " + Seconds(ms / 1000));
}

std::string RoomGenerator::Next(sim::World& world) {
  while (queue_.empty()) Plan(world);
  std::string line = std::move(queue_.front());
  queue_.pop_front();
  if (line.starts_with("wait ")) clock_ += std::stod(line.substr(5));
  return line;
}

// ---- What the world looks like ----------------------------------------------

std::vector<std::string> RoomGenerator::Present(sim::World& world) const {
  std::vector<std::string> names;
  if (const auto& room = world.client().room()) {
    for (const auto& m : room->people) {
      if (!IsUser(m.name)) names.push_back(m.name);
    }
  }
  return names;
}

std::vector<std::string> RoomGenerator::Absent(sim::World& world) const {
  const auto present = Present(world);
  std::vector<std::string> names;
  for (const auto& n : kMembers) {
    if (std::find(present.begin(), present.end(), n) == present.end()) names.push_back(n);
  }
  return names;
}

std::vector<std::string> RoomGenerator::Operators(sim::World& world) const {
  std::vector<std::string> names;
  if (Bot* bot = world.bot()) {
    const auto present = Present(world);
    for (const auto& op : bot->lists().Get(ListId::Operators)) {
      if (std::find(present.begin(), present.end(), op) != present.end()) names.push_back(op);
    }
  }
  return names;
}

std::vector<std::string> RoomGenerator::Ejected(sim::World& world) const {
  if (const auto& room = world.client().room()) return room->ejected;
  return {};
}

std::string RoomGenerator::Fragment(const std::string& name) {
  // With EXACT_NAMES on, now and then the whole name, as "=name".
  if (extras_.current().taken.exact_names && Chance(0.2)) return "=" + (Chance(0.5) ? Lowercase(name) : name);
  const int size = static_cast<int>(name.size());
  const int length = std::min(size, Int(2, 4));
  const int start = Int(0, size - length);
  std::string fragment = name.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
  return Chance(0.5) ? Lowercase(fragment) : fragment;
}

// ---- Episodes -----------------------------------------------------------------

void RoomGenerator::Plan(sim::World& world) {
  if (fresh_) {
    fresh_ = false;
    Line("start");
    Wait(1);
    AfterRestart();
    return;
  }
  if (timed_room_.closed) return StartAfterClose(world);
  if (clock_ >= next_restart_) {
    next_restart_ = clock_ + Uniform(1800, 3 * 3600);
    if (options_.extras_rooms && !options_.save_heavy) {
      // The next stretch's settings, written just before the start reads them.
      extras_.Draw();
      Line(extras_.PrefsBlock(world.app_folder() + "/prefs.ini"));
    }
    Line("restart");
    Wait(Uniform(0.5, 2));
    AfterRestart();
    return;
  }
  if (lines_said_ >= next_trim_lines_) {
    // Now and then the client clears its transcript or drops lines from its top.
    next_trim_lines_ = lines_said_ + Int(300, 900);
    Line(Chance(0.5) ? std::string("transcript-clear") : "transcript-trim " + std::to_string(Int(1, 80)));
  }
  if (!world.client().room()) {
    Wait(Uniform(1, 20));
    Line("room lobby");
    Line("owner on");
    return;
  }
  if (options_.save_heavy) return SaveHeavy(world);
  if (raid_ && Chance(0.01)) return Wave();
  if (timed_ && (!timed_room_.rejoin.empty() || Chance(0.12))) return TimedActEpisode(world);
  if (options_.floods && extras_.drawn() && Chance(0.06)) return Flood(world);
  const double roll = Uniform(0, 100);
  if (roll < 26) Chatter(world, 1, 0.3, 12);
  else if (roll < 30) GrowingLine(world);
  else if (roll < 38) Chatter(world, Int(5, 25), 0.05, 0.5);
  else if (roll < 52) JoinOrPart(world);
  else if (roll < 66) OwnerCommand(world);
  else if (roll < 78) OperatorCommand(world);
  else if (roll < 80 && options_.refusal_floods) RefusalFlood(world);
  else if (roll < 83) Permissions();
  else if (roll < 87 && options_.echo_delays) {
    Line("set echo-delay " + Seconds(Pick(std::vector<double>{0, 0, 0.2, 0.5, 1.1, 1.7, 2})));
    Wait(Uniform(0.1, 5));
  } else if (roll < 90) {
    // The auto-ejector's phrase, said by someone present.
    const auto present = Present(world);
    if (!present.empty()) Say(Pick(present), kPhrase);
    Wait(Uniform(0.5, 10));
  } else if (roll < 92) {
    Line(std::string("join ") + kVandal);
    Wait(Uniform(1, 15));
    Line(std::string("part ") + kVandal);
  } else if (roll < 94 && options_.look_alikes) {
    // Someone whose name reads as the user's, and the owner's fragment of it.
    const std::string& look_alike = Pick(kLookAlikes);
    Line("join " + look_alike);
    Wait(Uniform(0.5, 3));
    Say(kUser, Pick(std::vector<std::string>{".eject own", ".op own", ".imm own", ".x own", ".eject wne"}));
    Wait(Uniform(2, 6));
    Line("part " + look_alike);
  } else if (roll < 96) {
    LoseRoom(world);
  } else if (roll < 97.5) {
    ModalBox(world);
  } else if (roll < 99) {
    Line("owner off");
    Chatter(world, Int(1, 4), 0.5, 5);
    OwnerCommand(world);
    Line("owner on");
  } else {
    Wait(Uniform(30, 600));  // a quiet spell
  }
}

void RoomGenerator::AfterRestart() {
  // The watchers start off at every start; the owner turns them on again.
  if (!phrase_added_) {
    phrase_added_ = true;
    Say(kUser, std::string(".aep ") + kPhrase);
    Wait(2.5);
  }
  if (!perm_added_) {
    perm_added_ = true;
    Say(kUser, std::string(".ape ") + kVandal);
    Wait(2.5);
  }
  Say(kUser, ".enable");  // the operators' commands
  Wait(2.5);
  Say(kUser, ".aeon");
  Wait(2.5);
  Say(kUser, ".peon");
  Wait(2.5);
}

void RoomGenerator::Chatter(sim::World& world, int lines, double min_gap, double max_gap) {
  const auto present = Present(world);
  for (int i = 0; i < lines; ++i) {
    if (present.empty() || Chance(0.1)) {
      Say(kUser, Pick(kWords));
    } else {
      Say(Pick(present), Pick(kWords));
    }
    Wait(Uniform(min_gap, max_gap));
  }
}

void RoomGenerator::GrowingLine(sim::World& world) {
  // A line the client shows in pieces: it grows in place.
  Chatter(world, 1, 0.05, 0.5);
  for (int i = Int(1, 3); i > 0; --i) {
    Line("append " + Pick(std::vector<std::string>{" lol", " really", "...", " and more", " ok?"}));
    Wait(Uniform(0.05, 1.5));
  }
}

void RoomGenerator::JoinOrPart(sim::World& world) {
  const auto present = Present(world);
  const auto absent = Absent(world);
  if (!absent.empty() && (present.size() < 4 || Chance(0.55))) {
    Line("join " + Pick(absent));
  } else if (!present.empty()) {
    Line("part " + Pick(present));
  }
  Wait(Uniform(0.2, 10));
}

void RoomGenerator::OwnerCommand(sim::World& world) {
  const auto present = Present(world);
  const auto ejected = Ejected(world);
  const auto operators = Operators(world);
  const double roll = Uniform(0, 100);
  std::string line;
  if (roll < 35 && !present.empty()) line = ".eject " + Fragment(Pick(present));
  else if (roll < 45 && !ejected.empty()) line = ".uneject " + Fragment(Pick(ejected));
  else if (roll < 60 && !present.empty()) line = ".op " + Fragment(Pick(present));
  else if (roll < 70 && !operators.empty()) line = ".deop " + Fragment(Pick(operators));
  else if (roll < 80 && !present.empty()) line = ".imm " + Fragment(Pick(present));
  else if (roll < 85 && world.bot() && !world.bot()->lists().Get(ListId::Immune).empty())
    line = ".unimm " + Fragment(Pick(world.bot()->lists().Get(ListId::Immune)));
  else if (roll < 92 && !present.empty()) line = ".x " + Fragment(Pick(present));
  else line = Pick(std::vector<std::string>{".ejected?", ".handle?", ".cmds?", ".aepon?", ".min", ".max"});
  Say(kUser, line);
  Wait(Uniform(0.05, 6));
}

void RoomGenerator::OperatorCommand(sim::World& world) {
  const auto operators = Operators(world);
  const auto present = Present(world);
  if (operators.empty() || present.empty()) {
    // Someone who is no operator tries anyway.
    if (!present.empty()) Say(Pick(present), ".eject " + Fragment(Pick(present)));
    Wait(Uniform(0.5, 5));
    return;
  }
  const std::string& op = Pick(operators);
  const std::string& target = Pick(present);
  const double roll = Uniform(0, 100);
  std::string line;
  if (roll < 40) line = ".eject " + Fragment(target);
  else if (roll < 50 && !Ejected(world).empty()) line = ".uneject " + Fragment(Pick(Ejected(world)));
  else if (roll < 65) line = ".imm " + Fragment(target);
  else if (roll < 80) line = ".op " + Fragment(target);
  else if (roll < 90) line = ".deop " + Fragment(Pick(operators));
  else line = ".unimm " + Fragment(target);
  Say(op, line);
  Wait(Uniform(0.05, 4));
}

void RoomGenerator::RefusalFlood(sim::World& world) {
  const auto operators = Operators(world);
  if (operators.empty()) return Wait(1);
  const std::string& op = Pick(operators);
  const std::vector<std::string> lines = {".imm sue", ".op sue", ".deop sue", ".unimm sue"};
  if (!options_.save_heavy && Chance(0.4)) {
    // Faster than the refusals' pauses end, a few ms apart, with the owner's
    // commands right behind: they must still run, once each, in order.
    const int count = Int(33, 150);
    for (int i = 0; i < count; ++i) {
      Say(op, Pick(lines));
      Wait(Uniform(0.001, 0.005));
    }
    for (int i = Int(1, 3); i > 0; --i) {
      Say(kUser, Pick(std::vector<std::string>{".ejected?", ".handle?", ".min", ".max", ".aepon?"}));
      Wait(0.001);
    }
    return Wait(Uniform(1, 5));
  }
  const int count = Int(10, options_.save_heavy ? 20 : 60);
  for (int i = 0; i < count; ++i) {
    Say(op, Pick(lines));
    Wait(Uniform(1.5, 1.9));
  }
}

void RoomGenerator::Permissions() {
  Say(kUser, Pick(kPermissions));
  Wait(Uniform(1, 4));
}

void RoomGenerator::LoseRoom(sim::World& world) {
  const auto present = Present(world);
  Line("noroom");
  Wait(Uniform(1, 60));
  Line("room lobby");
  Line("owner on");
  for (const auto& name : present) {
    if (Chance(0.7)) Line("join " + name);
  }
  Wait(Uniform(0.5, 5));
}

void RoomGenerator::ModalBox(sim::World& world) {
  const auto present = Present(world);
  Say(kUser, ".recon");
  Wait(2.5);
  Line("modal");
  Wait(Uniform(5, 8));
  Say(kUser, ".recoff");
  Wait(2.5);
  for (const auto& name : present) {
    if (Chance(0.7)) Line("join " + name);
  }
  Wait(Uniform(0.5, 5));
}

void RoomGenerator::SaveHeavy(sim::World& world) {
  const auto present = Present(world);
  const double roll = Uniform(0, 100);
  if (roll < 20 || present.size() < 3) {
    JoinOrPart(world);
    return;
  }
  if (roll < 35) {
    Say(kUser, ".aep phrase " + std::to_string(Int(1, 99999)));
  } else {
    OwnerCommand(world);
    return;
  }
  Wait(Uniform(0.05, 2));
}

void RoomGenerator::Flood(sim::World& world) {
  FloodCast cast;
  cast.absent = Absent(world);
  cast.operators = Operators(world);
  const BotLists* lists = world.bot() ? &world.bot()->lists() : nullptr;
  for (const auto& name : Present(world)) {
    if (std::find(cast.operators.begin(), cast.operators.end(), name) != cast.operators.end()) continue;
    const bool immune = lists && std::find(lists->Get(ListId::Immune).begin(), lists->Get(ListId::Immune).end(),
                                           name) != lists->Get(ListId::Immune).end();
    (immune ? cast.immune : cast.members).push_back(name);
  }
  for (std::string& line : extras_.Flood(cast, kUser)) {
    if (line.starts_with("say ")) ++lines_said_;
    if (line.starts_with("wait ")) {
      Wait(std::stod(line.substr(5)));
    } else {
      Line(std::move(line));
    }
  }
}

// A wave of new members, fast enough to trip RAID=6/10 or not; those who
// are still there leave a while later.
void RoomGenerator::Wave() {
  const std::string prefix = "wv" + std::to_string(++waves_) + "x";
  const int count = Int(4, 30);
  Line("wave " + std::to_string(count) + " " + Seconds(Uniform(2, 40)) + " " + prefix + ": " +
       Pick(std::vector<std::string>{"hi", "free followers at my site", "lol"}));
  Wait(Uniform(40, 200));
  for (int i = 1; i <= count; ++i) {
    Line("part " + prefix + (i < 10 ? "0" : "") + std::to_string(i));
  }
}

}  // namespace vantors::soak
