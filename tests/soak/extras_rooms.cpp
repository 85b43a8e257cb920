#include "tests/soak/extras_rooms.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "base/codepage.h"
#include "core/bot.h"
#include "base/text.h"
#include "storage/file_io.h"
#include "tests/soak/invariant_checker.h"

namespace vantors::soak {

namespace {

// One value of a key as written, whether the bot can read it, and what it
// does to the settings (for a value it cannot read: the default it keeps).
struct Value {
  std::string text;
  bool readable;
  std::function<void(ExtrasSettings&)> apply;
};

struct Key {
  std::string key;
  double chance;  // how often a section has it
  std::vector<Value> values;
};

void Nothing(ExtrasSettings&) {}

Value Flood(std::string text, int lines, double seconds) {
  return {std::move(text), true, [=](ExtrasSettings& s) {
            s.flood.lines = lines;
            s.flood.seconds = seconds;
          }};
}

Value Unreadable(std::string text) { return {std::move(text), false, Nothing}; }

ObserveRules Observing(std::initializer_list<bool ObserveRules::*> rules) {
  ObserveRules observe;
  for (auto rule : rules) observe.*rule = true;
  return observe;
}

Value Observe(std::string text, bool readable, ObserveRules rules) {
  return {std::move(text), readable, [=](ExtrasSettings& s) { s.observe = rules; }};
}

// The keys a section draws from, each with the values it may take. The
// room's pace and raid guard are its own and are not drawn; neither are
// the strike rules, which act through the strikes of their own.
const std::vector<Key>& Keys() {
  static const std::vector<Key> keys = {
      {"FLOOD",
       0.9,
       {Flood("5/10", 5, 10), Flood("3/4", 3, 4), Flood("8/20", 8, 20), Flood("4/2.5", 4, 2.5),
        Flood(" 6 / 10 ", 6, 10), Flood("off", 0, 0), Unreadable("+5/10"), Unreadable("5,10"), Unreadable("5/0"),
        Unreadable("0/10"), Unreadable("five/ten"), Unreadable("5/100000")}},
      {"FLOOD_REPEAT",
       0.4,
       {{"3", true, [](ExtrasSettings& s) { s.flood.repeat = 3; }},
        {"4", true, [](ExtrasSettings& s) { s.flood.repeat = 4; }},
        {"1", true, Nothing},
        {"off", true, Nothing},
        Unreadable("x"),
        Unreadable("-3"),
        Unreadable("2.5")}},
      {"FLOOD_ACTION",
       0.6,
       {{"eject", true, Nothing},
        {"ignore", true, [](ExtrasSettings& s) { s.flood.action = FloodAction::Ignore; }},
        {"IGNORE", true, [](ExtrasSettings& s) { s.flood.action = FloodAction::Ignore; }},
        Unreadable("kick"),
        Unreadable("ban")}},
      {"PHRASE_MATCH",
       0.35,
       {{"exact", true, Nothing},
        {"loose", true, [](ExtrasSettings& s) { s.phrase_match = PhraseMatch::Loose; }},
        {"loose-all", true, [](ExtrasSettings& s) { s.phrase_match = PhraseMatch::LooseAll; }},
        Unreadable("fuzzy")}},
      {"EXACT_NAMES",
       0.4,
       {{"1", true, [](ExtrasSettings& s) { s.exact_names = true; }},
        {"yes", true, [](ExtrasSettings& s) { s.exact_names = true; }},
        {"0", true, Nothing},
        Unreadable("maybe")}},
      {"OBSERVE",
       0.3,
       {Observe("flood", true, Observing({&ObserveRules::flood})),
        Observe("aeject", true, Observing({&ObserveRules::aeject})),
        Observe("peject, flood", true, Observing({&ObserveRules::peject, &ObserveRules::flood})),
        Observe("", true, {}),
        Observe("flood,bogus", false, Observing({&ObserveRules::flood})),
        Observe("everything", false, {})}},
      {"JOURNAL",
       0.25,
       {{"0", true, [](ExtrasSettings& s) { s.journal = false; }},
        {"off", true, [](ExtrasSettings& s) { s.journal = false; }},
        {"1", true, Nothing},
        Unreadable("sometimes")}},
      {"COMMANDS", 0.3, {{"extra", true, [](ExtrasSettings& s) { s.extra_commands = true; }}, {"classic", true, Nothing}, Unreadable("all")}},
      {"TRANSCRIPT_FLAG",
       0.2,
       {{"0", true, [](ExtrasSettings& s) { s.transcript_flag = false; }}, {"1", true, Nothing}, Unreadable("2")}},
      {"BAN_DEFAULT",
       0.15,
       {{"90s", true, [](ExtrasSettings& s) { s.ban_default = 90; }},
        {"1d", true, [](ExtrasSettings& s) { s.ban_default = 86400; }},
        Unreadable("forever")}},
      {"MUTE_DEFAULT",
       0.15,
       {{"10m", true, Nothing}, {"30s", true, [](ExtrasSettings& s) { s.mute_default = 30; }}, Unreadable("soon")}},
      {"PACE_QUEUE",
       0.1,
       {{"200", true, [](ExtrasSettings& s) { s.pace.queue = 200; }}, Unreadable("lots"), Unreadable("0")}},
  };
  return keys;
}

const std::vector<std::string> kMisspelt = {"FLODD=5/10", "OBSERV=flood", "EXACTNAMES=1", "FLOOD ACTION=ignore"};

const std::vector<std::string> kChatter = {"hi", "lol", "anyone here", "spam spam spam", "ok", "heh", ":)",
                                           "BUY NOW", "free followers", "wb", "no way"};

std::string Seconds(double s) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3f", std::max(1.0, std::round(s * 1000)) / 1000);
  return buffer;
}

template <typename T>
const T& PickOf(const std::vector<T>& items, int index) {
  return items[static_cast<std::size_t>(index)];
}

}  // namespace

ExtrasRooms::ExtrasRooms(std::uint64_t seed, bool on, std::vector<std::string> base, ExtrasSettings base_taken)
    : rng_(seed ^ 0xE7A5E77135ull), on_(on), base_(std::move(base)), base_taken_(base_taken) {
  current_.lines = base_;
  current_.taken = base_taken_;
}

void ExtrasRooms::Draw() {
  current_ = ExtrasDraw{};
  current_.lines = base_;
  current_.taken = base_taken_;
  // A quarter of the stretches keep the room's own settings alone.
  drawn_ = on_ && !Chance(0.25);
  if (!drawn_) return;
  std::vector<std::string> keys_drawn;
  for (const Key& key : Keys()) {
    // The room's own settings stay as they are.
    const bool own = std::any_of(base_.begin(), base_.end(),
                                 [&](const std::string& line) { return line.starts_with(key.key + "="); });
    if (own || !Chance(key.chance)) continue;
    // Mostly values the bot reads.
    std::vector<const Value*> readable, unreadable;
    for (const Value& v : key.values) (v.readable ? readable : unreadable).push_back(&v);
    const bool bad = !unreadable.empty() && Chance(0.15);
    const auto& pool = bad ? unreadable : readable;
    const Value& value = *pool[static_cast<std::size_t>(Int(0, static_cast<int>(pool.size()) - 1))];
    const std::string line = key.key + "=" + value.text;
    current_.lines.push_back(line);
    value.apply(current_.taken);
    if (!value.readable) current_.named.push_back(line);
    keys_drawn.push_back(key.key);
  }
  if (Chance(0.1)) {
    const std::string line = PickOf(kMisspelt, Int(0, static_cast<int>(kMisspelt.size()) - 1));
    current_.lines.push_back(line);
    current_.named.push_back(line);
  }
  if (!keys_drawn.empty() && Chance(0.1)) {
    // A key given again, in another case: the first one holds.
    const std::string again = Lowercase(PickOf(keys_drawn, Int(0, static_cast<int>(keys_drawn.size()) - 1))) + "=0";
    current_.lines.push_back(again);
    current_.named.push_back(again);
  }
}

std::string ExtrasRooms::PrefsBlock(const std::string& path) const {
  std::string bytes;
  if (ReadWholeFile(path, bytes) != ReadOutcome::kRead) bytes.clear();
  std::string block = "file prefs.ini\n";
  bool in_extras = false;
  for (std::size_t pos = 0; pos < bytes.size();) {
    std::size_t end = bytes.find("\r\n", pos);
    if (end == std::string::npos) end = bytes.size();
    const std::string row = Cp1252ToUtf8(bytes.substr(pos, end - pos));
    pos = end + 2;
    if (row.starts_with("[")) in_extras = EqualsIgnoreCase(row, "[extras]");
    if (!in_extras && !row.empty()) block += row + "\n";
  }
  if (!current_.lines.empty()) {
    block += "[extras]\n";
    for (const auto& line : current_.lines) block += line + "\n";
  }
  return block + "end";
}

std::vector<std::string> ExtrasRooms::Flood(const FloodCast& cast, const std::string& user) {
  std::vector<std::string> out;
  const auto wait = [&](double s) { out.push_back("wait " + Seconds(s)); };
  const auto pick = [&](const std::vector<std::string>& from) { return PickOf(from, Int(0, static_cast<int>(from.size()) - 1)); };
  // Who floods.
  std::string who;
  bool joins = false, leaves = false;
  const double roll = Uniform(0, 100);
  if (roll < 40 && !cast.members.empty()) {
    who = pick(cast.members);
    leaves = Chance(0.3);  // right after tripping the guard
  } else if (roll < 50 && !cast.operators.empty()) {
    who = pick(cast.operators);
  } else if (roll < 58 && !cast.immune.empty()) {
    who = pick(cast.immune);
  } else if (roll < 66) {
    who = user;
  } else if (roll < 78) {
    // One whose name reads as the user's, in the room or not.
    who = pick(std::vector<std::string>{"OWNER", "O wner", "owner", "Own"});
    joins = who != "Own" && Chance(0.6);
    leaves = joins;
  } else {
    // Not in the room: a member who is away, or a name that only a present
    // member's name holds.
    if (!cast.members.empty() && Chance(0.5)) {
      const std::string& member = pick(cast.members);
      who = member.substr(0, std::min<std::size_t>(member.size() - 1, static_cast<std::size_t>(Int(2, 4))));
    } else if (!cast.absent.empty()) {
      who = pick(cast.absent);
    } else {
      who = "Ghost";
    }
  }
  if (joins) {
    out.push_back("join " + who);
    wait(Uniform(0.3, 2));
  }
  // How: a burst past the line limit, or one line said again and again.
  const FloodSettings& flood = current_.taken.flood;
  const bool repeats = flood.repeat >= 2 ? Chance(0.4) : Chance(0.15);
  const std::string same = pick(kChatter);
  if (repeats) {
    const int count = std::max(flood.repeat, 3) + Int(0, 4);
    for (int i = 0; i < count; ++i) {
      out.push_back("say " + who + ": " + same);
      wait(Uniform(0.2, 1.5));
    }
  } else {
    const int limit = flood.lines > 0 ? flood.lines : 5;
    const double span = flood.seconds > 0 ? flood.seconds : 10;
    const int count = Int(limit + 1, 2 * limit + 6);
    const double gap = std::min(0.5, span / (limit + 1) * 0.8);
    for (int i = 0; i < count; ++i) {
      // Now and then the burst ends in a stored phrase, said as the scanners
      // take it or as the loose match reads it.
      const bool last = i + 1 == count;
      const std::string text =
          last && Chance(0.2) ? pick(std::vector<std::string>{"buy cheap pills", "BUY cheap pills!!"}) : pick(kChatter);
      out.push_back("say " + who + ": " + text);
      wait(Uniform(0.01, gap));
    }
  }
  if (Chance(0.2)) {
    // The owner's command right behind the flood.
    out.push_back("say " + user + ": " + pick(std::vector<std::string>{".ejected?", ".handle?", ".aepon?"}));
    wait(0.001);
  }
  if (leaves) {
    wait(Uniform(0.001, 0.3));
    out.push_back("part " + who);
  }
  wait(Uniform(1, 6));
  return out;
}

std::string SettingsTaken(const ExtrasDraw& draw, const ExtrasSettings& read, const std::vector<std::string>& notes) {
  const ExtrasSettings& want = draw.taken;
  std::string wrong;
  const auto differs = [&](bool same, const std::string& what) {
    if (!same) wrong += (wrong.empty() ? "" : ", ") + what;
  };
  differs(read.journal == want.journal, "JOURNAL");
  differs(ObserveRulesText(read.observe) == ObserveRulesText(want.observe),
          "OBSERVE (" + ObserveRulesText(read.observe) + ")");
  differs(read.phrase_match == want.phrase_match, "PHRASE_MATCH");
  differs(read.exact_names == want.exact_names, "EXACT_NAMES");
  differs(read.flood.lines == want.flood.lines && read.flood.seconds == want.flood.seconds, "FLOOD");
  differs(read.flood.repeat == want.flood.repeat, "FLOOD_REPEAT");
  differs(read.flood.action == want.flood.action, "FLOOD_ACTION");
  differs(read.extra_commands == want.extra_commands, "COMMANDS");
  differs(read.transcript_flag == want.transcript_flag, "TRANSCRIPT_FLAG");
  differs(read.ban_default == want.ban_default, "BAN_DEFAULT");
  differs(read.mute_default == want.mute_default, "MUTE_DEFAULT");
  differs(read.pace.lines == want.pace.lines && read.pace.queue == want.pace.queue, "PACE");
  differs(read.raid.joins == want.raid.joins && read.raid.lock_seconds == want.raid.lock_seconds, "RAID");
  if (!wrong.empty()) wrong = "the bot took " + wrong + " otherwise than the section says";
  // Each line it could not read is named, and no other.
  const auto named = [&](const std::string& line) {
    const std::string said = "[extras] " + line + " ";
    return std::any_of(notes.begin(), notes.end(),
                       [&](const std::string& note) { return note.find(said) != std::string::npos; });
  };
  for (const auto& line : draw.lines) {
    const bool should = std::find(draw.named.begin(), draw.named.end(), line) != draw.named.end();
    if (named(line) != should) {
      wrong += (wrong.empty() ? "" : "; ") + std::string(should ? "no note names " : "a note names the good ") +
               "'" + line + "'";
    }
  }
  return wrong;
}

// ---- The flood guard as the checker sees it ----------------------------------

void FloodModel::Hear(const std::string& sender, const std::string& text, Micros now) {
  if (!settings_.On() || sender.empty()) return;
  Sender& s = senders_[ServiceName(sender)];
  if (std::find(s.spellings.begin(), s.spellings.end(), sender) == s.spellings.end()) s.spellings.push_back(sender);
  s.times.push_back(now);
  // The guard counts more than `lines` within the window: lines + 1 of them.
  const std::size_t keep = static_cast<std::size_t>(std::max(settings_.lines, 1)) + 1;
  while (s.times.size() > keep) s.times.pop_front();
  const std::string lowered = Lowercase(text);
  s.same_in_a_row = lowered == s.last_text ? s.same_in_a_row + 1 : 1;
  s.last_text = lowered;
  // A limit tripped (a millisecond of slack for the window's edge) lets the
  // guard act on him once, and his count starts over, as the guard's does.
  const bool by_lines = settings_.lines > 0 && s.times.size() == keep &&
                        s.times.back() - s.times.front() <= SecondsToMicros(settings_.seconds) + 1000;
  const bool by_repeats = settings_.repeat >= 2 && s.same_in_a_row >= settings_.repeat;
  if (by_lines || by_repeats) {
    s.tripped = true;
    s.times.clear();
    s.same_in_a_row = 0;
    s.last_text.clear();
  }
}

bool FloodModel::Flooded(const std::string& name) const {
  const auto it = senders_.find(ServiceName(name));
  if (it == senders_.end() || !it->second.tripped) return false;
  const auto& spellings = it->second.spellings;
  return std::find(spellings.begin(), spellings.end(), name) != spellings.end();
}

void FloodModel::Acted(const std::string& name) {
  const auto it = senders_.find(ServiceName(name));
  if (it != senders_.end()) it->second.tripped = false;
}

}  // namespace vantors::soak

// ---- The checker's invariants of these rooms ---------------------------------

namespace vantors::soak {

namespace {

// The members a flood line names: "a", or a paced bot's "a</u>, <u>b".
std::vector<std::string> FloodNames(const std::string& body, std::string_view rest) {
  constexpr std::string_view kHead = "<font color=#666666><u>";
  const std::size_t end = body.find(rest);
  if (!body.starts_with(kHead) || end == std::string::npos) return {};
  return MergedNames(body.substr(kHead.size(), end - kHead.size()));
}

bool Holds(const std::vector<std::string>& entries, const std::string& name) {
  return std::any_of(entries.begin(), entries.end(), [&](const std::string& e) {
    return ServiceName(e) == ServiceName(name) || Lowercase(e).find(Lowercase(name)) != std::string::npos;
  });
}

}  // namespace

void InvariantChecker::StartExtras(Bot& bot) {
  if (extras_rooms_) {
    const std::string wrong = SettingsTaken(extras_rooms_->current(), bot.extras(), bot.journal().Notes());
    Check(wrong.empty(), wrong);
    taken_ = extras_rooms_->current().taken;
  } else {
    taken_ = bot.extras();
  }
  exact_names_ = taken_.exact_names;
  flood_.Start(taken_.flood);
  recent_ejects_.clear();
  recent_ignores_.clear();
  observed_.clear();
}

void InvariantChecker::LoggedSettings(const sim::ScriptCommand& cmd) {
  if (cmd.word == "file" && EqualsIgnoreCase(cmd.arg, "prefs.ini")) {
    // Read as the bot reads it.
    const auto path = std::filesystem::temp_directory_path() /
                      ("vantors-soak-prefs-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".ini");
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      for (const auto& line : cmd.file_lines) out << Utf8ToCp1252(line) << "\r\n";
    }
    logged_ = ReadExtrasSettings(path);
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  } else if (cmd.word == "start" || cmd.word == "restart") {
    taken_ = logged_;
    exact_names_ = taken_.exact_names;
    flood_.Start(taken_.flood);
    recent_ejects_.clear();
    recent_ignores_.clear();
    observed_.clear();
  }
}

void InvariantChecker::NotSpared(const std::string& name, const std::string& act, sim::World* world) {
  NotTheUser(name, act);
  if (!world || !world->bot()) return;
  const BotLists& lists = world->bot()->lists();
  Check(!Holds(lists.Get(ListId::Immune), name), act + " was on the immune member " + name);
  Check(!Holds(lists.Get(ListId::Operators), name), act + " was on the operator " + name);
}

bool InvariantChecker::FloodEject(const std::string& name, bool flooded, sim::World* world) {
  const FloodSettings& flood = taken_.flood;
  if (!flood.On() || flood.action != FloodAction::Eject || taken_.observe.flood || !flooded) return false;
  NotSpared(name, "the flood guard's eject", world);
  flood_.Acted(name);
  return true;
}

void InvariantChecker::OnFloodLine(const std::string& body, sim::World* world) {
  const auto take = [&](std::deque<RecentAct>& acts, const std::string& name,
                        bool guards_only = false) -> std::optional<RecentAct> {
    // The latest: the act the line tells of comes right before it.
    for (auto it = acts.rbegin(); it != acts.rend(); ++it) {
      if (ServiceName(it->name) != ServiceName(name) || (guards_only && !it->guard)) continue;
      RecentAct act = *it;
      acts.erase(std::next(it).base());
      return act;
    }
    return std::nullopt;
  };
  for (std::string_view rest : {"</u><font color=#000001> has been ejected for flooding",
                                "</u><font color=#000001> have been ejected for flooding"}) {
    for (const std::string& name : FloodNames(body, rest)) {
      const auto eject = take(recent_ejects_, name);
      Check(eject.has_value(), "'" + name + " has been ejected for flooding' announced and counted, and nobody was ejected");
      Check(eject->flooded, name + " was ejected for flooding, and did not flood");
      NotSpared(name, "the flood guard's eject", world);
      flood_.Acted(name);
      const std::string marker = "for flooding (<b><font color=#666666>";
      const std::size_t at = body.find(marker);
      if (at == std::string::npos) continue;
      const std::size_t begin = at + marker.size();
      std::string counts = body.substr(begin, body.find("<font color=#000001>", begin) - begin);
      const std::size_t dash = counts.rfind("\u2013");
      ejected_ = dash == std::string::npos ? counts : counts.substr(dash + std::string_view("\u2013").size());
    }
  }
  for (std::string_view rest : {"</u><font color=#000001> has been ignored for flooding",
                                "</u><font color=#000001> have been ignored for flooding"}) {
    for (const std::string& name : FloodNames(body, rest)) {
      // The guard's toggle, as its journal line told (a paced bot's line
      // may come after others have toggled him since).
      const auto ignore = take(recent_ignores_, name, taken_.journal && world != nullptr);
      Check(ignore.has_value(), "'" + name + " has been ignored for flooding' announced, and nobody was ignored");
      if (ignore->guard) continue;  // checked as it was journaled
      Check(ignore->on, "'" + name + " has been ignored for flooding' announced, and the toggle took his ignore off");
      Check(ignore->flooded, name + " was ignored for flooding, and did not flood");
      // As he was when he was ignored: the owner may op him while the
      // guard pauses.
      Check(!ignore->spared, "the flood guard's ignore was on the operator or immune member " + name);
      NotTheUser(name, "the flood guard's ignore");
      flood_.Acted(name);
    }
  }
}

void InvariantChecker::OnFloodJournal(const std::string& act, const std::string& target, const std::string& actor,
                                      const std::string& outcome, sim::World* world) {
  if (actor == "flood guard" && act == "ignore on" && outcome == "ignore toggled") {
    // The toggle it tells of has just been heard.
    ++checks_;
    const auto it = std::find_if(recent_ignores_.rbegin(), recent_ignores_.rend(),
                                 [&](const RecentAct& a) { return a.name == target; });
    Check(it != recent_ignores_.rend(), "the flood guard journaled an ignore of " + target + " that the client never had");
    Check(it->on, "the flood guard's toggle took " + target + "'s ignore off");
    Check(it->flooded, target + " was ignored for flooding, and did not flood");
    // As he was at the toggle: the line is written after its pause.
    Check(!it->spared, "the flood guard's ignore was on the operator or immune member " + target);
    NotTheUser(target, "the flood guard's ignore");
    flood_.Acted(target);
    it->guard = true;
    return;
  }
  if (actor != "flood guard" || (outcome != "would eject" && outcome != "would ignore")) return;
  ++checks_;
  Check(taken_.observe.flood, "the flood guard only observed " + target + ", and OBSERVE does not name it");
  const bool eject = taken_.flood.action == FloodAction::Eject;
  Check(outcome == (eject ? "would eject" : "would ignore") && act == (eject ? "eject" : "ignore on"),
        "the flood guard observed '" + outcome + "' of " + target + ", and its action is the other");
  Check(flood_.Flooded(target), "the flood guard would have acted on " + target + ", who did not flood");
  NotSpared(target, "the flood guard's observed act", world);
  // What it observes stands for the act, which a member gets once.
  Check(observed_.insert(ServiceName(target)).second, "the flood guard observed " + target + " twice");
  if (world) {
    // Observing mirrors acting: acting, the guard acts on nobody when the
    // sender is not there.
    std::vector<std::string> twins;
    bool exact = false;
    if (const auto& room = world->client().room()) {
      for (const auto& m : room->people) {
        exact = exact || m.name == target;
        if (ServiceName(m.name) == ServiceName(target)) twins.push_back(m.name);
      }
    }
    Check(exact || twins.size() == 1,
          "the flood guard would have acted on " + target + ", who is not in the room (acting, it acts on nobody)");
  }
  flood_.Acted(target);
}

}  // namespace vantors::soak
