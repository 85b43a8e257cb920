#include "tests/soak/timed_act_model.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "base/text.h"
#include "base/utc_time.h"
#include "core/bot.h"
#include "moderation/strikes.h"
#include "moderation/timed_bans.h"
#include "tests/soak/invariant_checker.h"
#include "tests/soak/room_generator.h"

namespace vantors::soak {

namespace {

constexpr Micros kSecond = 1'000'000;
// The watch looks once a second; a lift takes its uneject's or toggle's
// time, and the lifts due together are carried out one after the other.
constexpr Micros kLiftSlack = 2 * kSecond;
constexpr Micros kEachLift = 1'500'000;
// A banned member back in the room is caught within the watch's second and
// the catches before his; a muted one ignored as soon.
constexpr Micros kCatchBound = 8 * kSecond;
// A flood of refused commands keeps the pauses at their bound for as long
// as its queue of lines lasts (64 lines of 2 s), and the watches wait.
constexpr Micros kFloodWait = 150 * kSecond;
// An ".unban" or ".unmute" waits its turn at most this long.
constexpr Micros kEndingLifetime = 600 * kSecond;

// The seconds of a duration as the owner writes it ("90s", "1h30m"); none
// when the text is not one.
std::optional<long long> Seconds(std::string_view text) {
  if (text.empty()) return std::nullopt;
  long long total = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    long long number = 0;
    const std::size_t digits = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) number = number * 10 + (text[i++] - '0');
    if (i == digits || i == text.size()) return std::nullopt;
    switch (text[i++]) {
      case 's': total += number; break;
      case 'm': total += number * 60; break;
      case 'h': total += number * 3600; break;
      case 'd': total += number * 86400; break;
      default: return std::nullopt;
    }
  }
  return total;
}

Micros OnTheClock(EpochSeconds utc) { return (utc - EpochOf(2000, 1, 1, 0, 0, 0)) * kSecond; }

std::string At(Micros t) { return std::to_string(static_cast<double>(t / 1000) / 1000.0) + " s"; }

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t from = 0;
  for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1) {
    fields.push_back(line.substr(from, tab - from));
  }
  fields.push_back(line.substr(from));
  return fields;
}

bool Protected(const std::string& name, sim::World* world) {
  Bot* bot = world ? world->bot() : nullptr;
  if (!bot) return false;
  const std::string lowered = Lowercase(name);
  for (ListId id : {ListId::Immune, ListId::Operators}) {
    for (const std::string& entry : bot->lists().Get(id)) {
      if (Lowercase(entry).find(lowered) != std::string::npos) return true;
    }
  }
  return false;
}

}  // namespace

void TimedActModel::Check(bool holds, const std::string& what) {
  ++checks_;
  if (!holds) throw InvariantBroken{what};
}

std::string TimedActModel::BanFragment(const std::string& argument) {
  std::string text = argument;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  const std::size_t space = text.rfind(' ');
  if (space == std::string::npos || space == 0 || !Seconds(std::string_view(text).substr(space + 1))) return argument;
  text.resize(space);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text.empty() ? argument : text;
}

std::optional<std::string> TimedActModel::EjectedCount(const std::string& body) {
  if (body.find("</u><font color=#000001> has been banned for ") == std::string::npos &&
      body.find("</u><font color=#000001> has been ejected after ") == std::string::npos &&
      body.find("</u><font color=#000001> is banned for ") == std::string::npos) {
    return std::nullopt;
  }
  constexpr std::string_view kHead = " (<b><font color=#666666>";
  const std::size_t at = body.find(kHead);
  if (at == std::string::npos) return std::nullopt;
  const std::size_t begin = at + kHead.size();
  const std::size_t end = body.find("<font color=#000001>", begin);
  if (end == std::string::npos) return std::nullopt;
  return body.substr(begin, end - begin);
}

void TimedActModel::BeforeCommand(const sim::ScriptCommand& cmd, Micros now) {
  std::erase_if(endings_, [now](const Ending& e) { return now - e.at > kEndingLifetime; });
  if (cmd.word == "restart" || (cmd.word == "click" && cmd.arg == "close")) {
    running_ = false;
    // An action cut off by the end: his strikes were cleared before it.
    for (const auto& [key, since] : threshold_reached_) strikes_.erase(key);
    threshold_reached_.clear();
    // The history of the acts lives in the program's memory.
    past_.clear();
    undone_early_.clear();
    undoing_ = false;
  }
  // The operators' refused commands of a flood: ".imm sue", ".op sue"…
  if (cmd.word == "say" && cmd.text.ends_with(" sue")) last_refusal_ = now;
  if (cmd.word != "say" || Lowercase(cmd.name) != Lowercase(kUser)) return;
  const std::string lowered = Lowercase(cmd.text);
  if (lowered.starts_with(".unban ")) endings_.push_back(Ending{true, lowered.substr(7), now});
  if (lowered.starts_with(".unmute ")) endings_.push_back(Ending{false, lowered.substr(8), now});
}

bool TimedActModel::EndingSaid(bool ban, const std::string& name, Micros now) const {
  const std::string lowered = Lowercase(name);
  return std::any_of(endings_.begin(), endings_.end(), [&](const Ending& e) {
    return e.ban == ban && now - e.at <= kEndingLifetime && lowered.find(e.fragment) != std::string::npos;
  });
}

void TimedActModel::Spared(const std::string& name, sim::World* world, const std::string& act, Micros since) {
  Check(ServiceName(name) != ServiceName(kUser), "the user was the target of " + act + " (as '" + name + "')");
  const auto made = protected_at_.find(ServiceName(name));
  const bool later = since >= 0 && made != protected_at_.end() && made->second >= since;
  Check(later || !Protected(name, world), act + " acted on " + name + ", an operator or immune member");
}

void TimedActModel::Put(Acts& acts, const std::string& name, const std::string& actor, const std::string& cause,
                        const std::string& outcome, Micros now, sim::World* world, bool ban) {
  const char* what = ban ? "ban" : "mute";
  Spared(name, world, std::string("a ") + what);
  // "until 2000-01-01T00:01:06Z (1m)"
  const std::size_t space = outcome.find(' ', 6);
  const auto until = ParseUtcText(outcome.substr(6, space == std::string::npos ? std::string::npos : space - 6));
  Check(until.has_value(), std::string("the ") + what + " of " + name + " was journaled without its end: " + outcome);
  // It lasts what the owner asked: the duration he gave, or the room's
  // default. The cause is the line as typed, with what its fragment named.
  std::string typed = cause.substr(0, cause.rfind(" ("));
  const std::size_t last = typed.rfind(' ');
  std::optional<long long> asked = Seconds(std::string_view(typed).substr(last + 1));
  const ExtrasSettings& extras = world->bot()->extras();
  if (actor == "strikes") {
    asked = extras.strikes.action_seconds;
    typed = "the strikes' action";
  } else if (!asked || typed.find(' ') == last) {
    asked = ban ? extras.ban_default : extras.mute_default;
  }
  const Micros end = OnTheClock(*until);
  Check(end == now / kSecond * kSecond + *asked * kSecond,
        std::string("'") + typed + "' " + what + "s " + name + " until " + UtcText(*until) + ", not for " +
            std::to_string(*asked) + " s");
  const std::string key = ServiceName(name);
  if (const auto old = acts.find(key); old != acts.end() && old->second.lifting) {
    replaced_lifts_.emplace_back(key, old->second.until);
  }
  acts[key] = Act{name, end, now};
}

void TimedActModel::Lifted(Acts& acts, const std::string& name, const std::string& cause, const char* what,
                           Micros now) {
  // "mute until 2000-01-01T00:22:23Z": the lift of an act a new one has
  // replaced since the lift's act.
  const auto until = ParseUtcText(cause.substr(cause.rfind(' ') + 1));
  const auto replaced = std::find(replaced_lifts_.begin(), replaced_lifts_.end(),
                                  std::pair<std::string, Micros>(ServiceName(name), until ? OnTheClock(*until) : -1));
  if (replaced != replaced_lifts_.end()) {
    replaced_lifts_.erase(replaced);
    return;
  }
  const auto it = acts.find(ServiceName(name));
  Check(it != acts.end(), std::string("the expiry lifted a ") + what + " of " + name +
                              " that a later act by hand had ended, or none was put");
  Check(it->second.until <= now, std::string("the expiry lifted the ") + what + " of " + name + " at " + At(now) +
                                     ", before its end at " + At(it->second.until) + " (a later one replaced it?)");
  acts.erase(it);
}

void TimedActModel::EndedByHand(Acts& acts, const std::string& key, Micros now) {
  const auto it = acts.find(key);
  if (it == acts.end()) return;
  if (it->second.until > now) {
    acts.erase(it);
  } else {
    it->second.ended_by_hand = true;
  }
}

void TimedActModel::UndoBegins() {
  undoing_ = true;
  undo_touched_.clear();
}

bool TimedActModel::ClaimUndo(const std::string& name) {
  if (!undoing_) return false;
  undo_touched_.push_back(name);
  return true;
}

void TimedActModel::Remember(const std::string& kind, const std::string& target, const std::string& actor, Micros now) {
  std::erase_if(past_, [now](const Past& p) { return now / kSecond - p.at > 900; });
  const Past act{kind, ServiceName(target), actor, now / kSecond};
  const auto early = std::find_if(undone_early_.begin(), undone_early_.end(), [&](const auto& e) {
    return e.first.kind == act.kind && e.first.key == act.key && e.first.actor == act.actor &&
           act.at >= e.first.at - 3 && act.at <= e.first.at + 3;
  });
  if (early != undone_early_.end()) {
    undone_early_.erase(early);
    return;
  }
  past_.push_back(act);
  if (past_.size() > 300) past_.erase(past_.begin());
}

void TimedActModel::OnUndoLine(const std::string& target, const std::string& cause, const std::string& outcome,
                               Micros now) {
  undoing_ = false;
  const std::string key = ServiceName(target);
  for (const std::string& name : undo_touched_) {
    Check(ServiceName(name) == key, "the undo of an act on " + target + " let " + name + " back in");
  }
  undo_touched_.clear();
  if (cause.empty() || cause == "-") return;  // nothing to undo
  // "eject by flood guard at 2000-01-01T00:12:00Z"
  const std::size_t by = cause.find(" by ");
  const std::size_t at = cause.rfind(" at ");
  if (by == std::string::npos || at == std::string::npos || at < by) return;
  const std::string kind = cause.substr(0, by);
  const std::string actor = cause.substr(by + 4, at - by - 4);
  const auto when = ParseUtcText(cause.substr(at + 4));
  Check(when.has_value(), "the undo names its act without a time: " + cause);
  const long long then = OnTheClock(*when) / kSecond;
  Check(now / kSecond - then <= 600 + 1, "the undo reversed '" + cause + "', more than ten minutes ago");
  // An act of that kind on him by that actor then, not undone before.
  const auto found = std::find_if(past_.begin(), past_.end(), [&](const Past& p) {
    return p.kind == kind && p.key == key && p.actor == actor && p.at >= then - 3 && p.at <= then + 3;
  });
  if (found == past_.end()) {
    undone_early_.emplace_back(Past{kind, key, actor, then}, now);
  } else {
    past_.erase(found);
  }
  const bool done = outcome.find("nobody") == std::string::npos && outcome.find("already") == std::string::npos &&
                    !outcome.starts_with("no longer") && !outcome.starts_with("no strike");
  if (!done) return;
  if (kind == "ban") bans_.erase(key);
  if (kind == "mute") {
    mutes_.erase(key);
    ignored_by_mute_.erase(key);
  }
  // An undone ignore is off: one he gets later is another rule's, which the
  // mute's end leaves alone (the bot lifts only the ignore it gave for the
  // mute, and this one it no longer holds).
  if (kind == "ignore on") ignored_by_mute_.erase(key);
  if (kind == "strike" && !strikes_[key].empty()) strikes_[key].pop_back();
}

void TimedActModel::OnJournal(const std::string& line, sim::World* world, Micros now) {
  const std::vector<std::string> f = Fields(line);
  if (f.size() < 6) return;
  const std::string& act = f[1];
  const std::string& target = f[2];
  const std::string& actor = f[3];
  const std::string& cause = f[4];
  const std::string& outcome = f[5];
  const std::string key = ServiceName(target);
  const bool refused = outcome.starts_with("refused");
  if (act == "undo") return OnUndoLine(target, cause, outcome, now);
  // What an undo may take back: every act carried out.
  if (!refused) {
    if (act == "eject" && (outcome.starts_with("ejected") || outcome.find("counted (") != std::string::npos)) {
      Remember("eject", target, actor, now);
    } else if (act == "ignore on" && outcome == "ignore toggled") {
      Remember("ignore on", target, actor, now);
    } else if (act == "op" && outcome.starts_with("operator (")) {
      Remember("operators add", target, actor, now);
    } else if (act == "imm" && outcome.starts_with("immune (")) {
      Remember("immune add", target, actor, now);
    } else if (act.ends_with(" add") && outcome.starts_with("added (")) {
      Remember(act, target, actor, now);
    } else if ((act == "ban" || act == "mute") && outcome.starts_with("until ")) {
      Remember(act, target, actor, now);
    } else if (act == "warn" && outcome.starts_with("strike ")) {
      Remember("strike", target, actor, now);
    }
  }
  if ((act == "ban" || act == "mute") && outcome.starts_with("until ")) {
    Put(act == "ban" ? bans_ : mutes_, target, actor, cause, outcome, now, world, act == "ban");
    if (actor == "strikes") OnStrikeLine(act, target, actor, outcome, world, now);
    return;
  }
  if (act == "warn" || act == "pardon" || actor == "strikes") {
    OnStrikeLine(act, target, actor, outcome, world, now);
    if (act == "ignore on") ignored_by_mute_[key] = now;  // the strikes' mute
    if (act == "warn" || act == "pardon" || act == "ignore on") return;
  }
  if (actor == "expiry") {
    if (act == "unban") {
      Lifted(bans_, target, cause, "ban", now);
      if (outcome.find("allowed back in") != std::string::npos && world && world->bot()) {
        for (const std::string& entry : world->bot()->lists().Get(ListId::PermEject)) {
          Check(ServiceName(entry) != key, "the end of " + target + "'s ban let him in, who is on the permanent eject list");
        }
      }
    } else if (act == "unmute" || act == "ignore off") {
      Lifted(mutes_, target, cause, "mute", now);
      if (act == "ignore off") ignored_by_mute_.erase(key);
    }
    return;
  }
  if ((act == "imm" && outcome.starts_with("immune (")) || (act == "op" && outcome.starts_with("operator ("))) {
    protected_at_[key] = now;
  }
  // The watches' lines follow the eject's or the toggle's pause.
  if (act == "eject" && actor == "ban watch" && !refused) {
    Spared(target, world, "the ban watch", now - kSecond / 2);
    return;
  }
  if (act == "ignore on" && actor == "mute watch" && !refused) {
    Spared(target, world, "the mute watch", now - 1'100'000);
    ignored_by_mute_[key] = now;
    return;
  }
  const bool by_hand = actor == "owner" || actor.starts_with("operator ");
  if (!by_hand || refused) return;
  if (act == "unban") {
    EndedByHand(bans_, key, now);
  } else if (act == "unmute") {
    EndedByHand(mutes_, key, now);
  } else if (act == "uneject" || act == "permeject add" || act == "permeject remove") {
    // A later act by hand: the pending ban is over.
    EndedByHand(bans_, key, now);
  } else if (act == "ignore on" || act == "ignore off") {
    if (cause.starts_with(".mute ")) {
      if (act == "ignore on") ignored_by_mute_[key] = now;
      return;
    }
    // ".unmute", or ".x" and ".unx" by hand, which end the pending mute.
    EndedByHand(mutes_, key, now);
    ignored_by_mute_.erase(key);
  }
}

long long TimedActModel::LiveStrikes(const std::string& key, sim::World* world, Micros now) {
  std::vector<long long>& times = strikes_[key];
  const long long window = world->bot()->extras().strikes.window_seconds;
  std::erase_if(times, [&](long long at) { return at <= now / kSecond - window; });
  return static_cast<long long>(times.size());
}

void TimedActModel::OnStrikeLine(const std::string& act, const std::string& target, const std::string& actor,
                                 const std::string& outcome, sim::World* world, Micros now) {
  if (!world || !world->bot()) return;
  const std::string key = ServiceName(target);
  const int threshold = world->bot()->extras().strikes.threshold;
  if (act == "warn" && outcome.starts_with("strike ")) {
    Spared(target, world, "a strike");
    // "strike 2 of 3": the strikes within the window, this one with them.
    const long long live = LiveStrikes(key, world, now);
    const std::string counted = outcome.substr(7, outcome.find(' ', 7) - 7);
    Check(counted == std::to_string(live + 1) && outcome.ends_with(" of " + std::to_string(threshold)),
          "the strike of " + target + " is counted '" + outcome + "' where " + std::to_string(live) +
              " earlier strikes are within the window, of " + std::to_string(threshold));
    strikes_[key].push_back(now / kSecond);
    if (live + 1 >= threshold) threshold_reached_.emplace(key, now);
    return;
  }
  if (act == "pardon" && !outcome.starts_with("refused")) {
    const long long live = LiveStrikes(key, world, now);
    Check(outcome == (live == 0 ? "no strikes" : "cleared " + std::to_string(live) + " strike(s)"),
          "the pardon of " + target + " says '" + outcome + "' of " + std::to_string(live) + " strikes");
    strikes_.erase(key);
    return;
  }
  if (actor != "strikes" || act == "ignore on") return;
  // The threshold's action: only after the strike that reached it; his
  // count starts again, unless the action was refused (the next strike
  // tries again).
  const auto reached = threshold_reached_.find(key);
  Check(reached != threshold_reached_.end(), "the strikes took '" + act + "' on " + target + " without " +
                                                 std::to_string(threshold) + " strikes within the window");
  if (outcome.starts_with("refused")) {
    threshold_reached_.erase(reached);
    return;
  }
  strikes_.erase(key);
  // A ban's eject is still to come.
  if (!(act == "ban" && outcome.starts_with("until "))) threshold_reached_.erase(reached);
}

bool TimedActModel::ClaimCatch(const std::string& name, sim::World* world, Micros now) {
  // The eject of the strikes' action.
  if (threshold_reached_.contains(ServiceName(name))) {
    Spared(name, world, "the strikes' action");
    return true;
  }
  const auto it = bans_.find(ServiceName(name));
  if (it == bans_.end() || it->second.put >= now) return false;
  Check(now <= it->second.until + kLiftSlack,
        "the banned member " + name + " was caught at " + At(now) + ", after his ban ended at " + At(it->second.until));
  Spared(name, world, "a catch of the ban watch");
  return true;
}

bool TimedActModel::ClaimLift(const std::string& name, Micros now) {
  const auto it = bans_.find(ServiceName(name));
  if (it == bans_.end() || (it->second.until > now && !EndingSaid(true, name, now))) return false;
  it->second.lifting = true;
  return true;
}

void TimedActModel::OnIgnore(const std::string& name, bool on, Micros now) {
  const auto it = mutes_.find(ServiceName(name));
  if (!on && it != mutes_.end() && it->second.until <= now) it->second.lifting = true;
}

void TimedActModel::Watch(sim::World* world, Micros now) {
  Bot* bot = world ? world->bot() : nullptr;
  if (!running_ || !bot) return;
  // Every act is lifted within the watch's second of its end, or of the
  // start when the program was closed then.
  long long due = 0;
  for (Acts* acts : {&bans_, &mutes_}) {
    std::erase_if(*acts, [now](const auto& e) { return e.second.ended_by_hand && now - e.second.until > kEndingLifetime; });
    for (const auto& [key, act] : *acts) due += act.until <= now;
  }
  // Behind a flood of refused commands the pauses stay at their bound, and
  // the watch's steps wait until the flood's handlers return.
  const Micros flood = now - last_refusal_ <= kFloodWait ? kFloodWait : 0;
  const Micros slack = kLiftSlack + kEachLift * due + flood;
  for (const auto& [act, said] : undone_early_) {
    Check(now - said <= 5 * kSecond + flood, "an undo reversed '" + act.kind + " by " + act.actor + "' on " + act.key +
                                         ", an act never done, or undone before");
  }
  for (const auto& [key, since] : threshold_reached_) {
    Check(now - since <= kCatchBound + flood, "the strike that reached the threshold for " + key + " at " + At(since) +
                                          " has taken no action");
  }
  for (const Acts* acts : {&bans_, &mutes_}) {
    for (const auto& [key, act] : *acts) {
      Check(act.ended_by_hand || act.lifting || now <= std::max(act.until, started_) + slack,
            std::string(acts == &bans_ ? "the ban" : "the mute") + " of " + act.name + " that ended at " +
                At(act.until) + " has not been lifted at " + At(now));
    }
  }
  const auto& room = world->client().room();
  std::map<std::string, Micros> banned_in, muted_heard, still_ignored;
  std::map<std::string, Micros> ignored_by_mute;
  std::set<std::string> spared;
  const auto since = [now](std::map<std::string, Micros>& kept, const std::map<std::string, Micros>& before,
                           const std::string& key) {
    const auto it = before.find(key);
    return kept[key] = it == before.end() ? now : it->second;
  };
  if (room) {
    for (const auto& m : room->people) {
      const std::string key = ServiceName(m.name);
      if (key == ServiceName(kUser)) continue;
      // Spared as an operator or immune member while here: the watch
      // looks at him again when he comes back.
      if (Protected(m.name, world) || spared_.contains(key)) {
        spared.insert(key);
        continue;
      }
      if (const auto b = bans_.find(key); b != bans_.end() && b->second.until > now + kLiftSlack && room->owner) {
        const Micros from = since(banned_in, banned_in_, key);
        Check(now - from <= kCatchBound + flood, "the banned member " + m.name + " has been in the room since " + At(from));
      }
      const auto mute = mutes_.find(key);
      if (mute != mutes_.end() && mute->second.until > now + kLiftSlack && !m.ignored) {
        const Micros from = since(muted_heard, muted_heard_, key);
        Check(now - from <= kCatchBound + flood, "the muted member " + m.name + " has not been ignored since " + At(from));
      }
      if (const auto i = ignored_by_mute_.find(key); i != ignored_by_mute_.end()) {
        ignored_by_mute[key] = i->second;
        if (mute == mutes_.end() && m.ignored) {
          const Micros from = since(still_ignored, still_ignored_, key);
          Check(now - from <= kCatchBound + flood, m.name + " is still ignored since " + At(from) + ", after his mute ended");
        }
      }
    }
  }
  // The ignore of one who left went with his entry.
  ignored_by_mute_ = std::move(ignored_by_mute);
  spared_ = std::move(spared);
  banned_in_ = std::move(banned_in);
  muted_heard_ = std::move(muted_heard);
  still_ignored_ = std::move(still_ignored);
}

void TimedActModel::SameAsFile(const Acts& model, const std::vector<std::pair<std::string, Micros>>& file,
                               const char* what, bool ban, Micros now) {
  Acts& acts = ban ? bans_ : mutes_;
  std::erase_if(acts, [](const auto& e) { return e.second.ended_by_hand; });
  std::string said, read;
  for (const auto& [key, act] : model) said += act.name + " until " + At(act.until) + "; ";
  for (const auto& [name, until] : file) read += name + " until " + At(until) + "; ";
  for (const auto& [name, until] : file) {
    const auto it = model.find(ServiceName(name));
    Check(it != model.end() && it->second.until == until,
          std::string(what) + " holds [" + read + "] but the bot journaled [" + said + "]");
  }
  std::vector<std::string> gone;
  for (const auto& [key, act] : model) {
    const bool read_back = std::any_of(file.begin(), file.end(), [&](const auto& e) { return ServiceName(e.first) == key; });
    if (read_back) continue;
    // Cut off by the restart between saving the end and journaling it (an
    // ending said, or a lift whose act was seen).
    Check(act.lifting || EndingSaid(ban, act.name, now),
          std::string(what) + " holds [" + read + "] but the bot journaled [" + said + "]");
    gone.push_back(key);
  }
  for (const auto& key : gone) acts.erase(key);
}

void TimedActModel::AfterStart(sim::World& world, Micros now) {
  running_ = true;
  started_ = now;
  replaced_lifts_.clear();
  Bot* bot = world.bot();
  if (!bot) return;
  const TimedBans& timed = bot->Get<TimedBans>();
  const auto read = [](const TimedActs& acts) {
    std::vector<std::pair<std::string, Micros>> file;
    for (const TimedAct& act : acts.acts()) file.emplace_back(act.name, OnTheClock(act.until));
    return file;
  };
  SameAsFile(bans_, read(timed.bans()), "bans.txt", true, now);
  SameAsFile(mutes_, read(timed.mutes()), "mutes.txt", false, now);
  const StrikeLedger& ledger = bot->Get<Strikes>().ledger();
  for (auto& [key, times] : strikes_) {
    const long long live = LiveStrikes(key, &world, now);
    long long read_back = 0;
    for (const Strike& strike : ledger.Of(key, bot->UtcNow())) read_back += ServiceName(strike.name) == key;
    Check(read_back == live, "strikes.txt holds " + std::to_string(read_back) + " strikes of " + key + ", the bot journaled " +
                                 std::to_string(live));
  }
}

}  // namespace vantors::soak
