#include "tests/soak/invariant_checker.h"

#include <algorithm>
#include <limits>

#include "base/text.h"
#include "commands/command_rules.h"
#include "commands/owner_engine.h"
#include "core/announce.h"
#include "core/bot.h"
#include "tests/soak/room_generator.h"

namespace vantors::soak {

namespace {

// A line of the owner or an operator waits at most this long for its turn
// (refusal floods make pauses nest); one older than this is not acted on.
constexpr Micros kIntentLifetime = 600'000'000;

constexpr std::string_view kGrey = "<font color=#666666>";
constexpr std::string_view kPale = "<font color=#c0c0c0><u>";

// The text between `head` at the start of `body` and the first `tail` after
// it; nothing when `body` is not shaped so.
std::optional<std::string> Between(std::string_view body, std::string_view head, std::string_view tail) {
  if (!body.starts_with(head)) return std::nullopt;
  const std::size_t end = body.find(tail, head.size());
  if (end == std::string_view::npos) return std::nullopt;
  return std::string(body.substr(head.size(), end - head.size()));
}

// The text after `marker` up to `tail`.
std::optional<std::string> After(std::string_view body, std::string_view marker, std::string_view tail) {
  const std::size_t at = body.find(marker);
  if (at == std::string_view::npos) return std::nullopt;
  const std::size_t begin = at + marker.size();
  const std::size_t end = body.find(tail, begin);
  if (end == std::string_view::npos) return std::nullopt;
  return std::string(body.substr(begin, end - begin));
}

void KeepFirstOfEach(std::vector<std::string>& list) {
  std::vector<std::string> kept;
  for (auto& entry : list) {
    if (std::find(kept.begin(), kept.end(), entry) == kept.end()) kept.push_back(std::move(entry));
  }
  list = std::move(kept);
}

void EraseFirst(std::vector<std::string>& list, const std::string& entry) {
  const auto it = std::find(list.begin(), list.end(), entry);
  if (it != list.end()) list.erase(it);
}

std::string Joined(const std::vector<std::string>& list) {
  std::string out;
  for (const auto& entry : list) out += (out.empty() ? "" : "|") + entry;
  return "[" + out + "]";
}

bool HeldBy(const std::vector<std::string>& entries, const std::string& name) {
  const std::string lowered = Lowercase(name);
  return std::any_of(entries.begin(), entries.end(),
                     [&](const std::string& e) { return Lowercase(e).find(lowered) != std::string::npos; });
}

}  // namespace

std::string ServiceName(const std::string& name) {
  std::string out;
  for (char c : Lowercase(name)) {
    if (c != ' ') out.push_back(c);
  }
  return out;
}

InvariantChecker::InvariantChecker() : user_(kUser) {}

void InvariantChecker::Fail(const std::string& what) { throw InvariantBroken{what}; }

void InvariantChecker::Check(bool holds, const std::string& what) {
  ++checks_;
  if (!holds) Fail(what);
}

void InvariantChecker::AddIntent(Kind kind, std::string text, Micros now, std::string sender) {
  Intent intent{kind, std::move(text), now, std::move(sender)};
  if (!intent.sender.empty() && world_ && world_->bot()) {
    const auto& ops = world_->bot()->lists().Get(ListId::Operators);
    intent.op_when_said = std::find(ops.begin(), ops.end(), intent.sender) != ops.end();
  }
  intents_.push_back(std::move(intent));
}

bool InvariantChecker::Names(const Intent& intent, const std::string& lowered_name) const {
  if (exact_names_ && intent.text.starts_with('=')) {
    return ServiceName(lowered_name) == ServiceName(intent.text.substr(1));
  }
  return lowered_name.find(intent.text) != std::string::npos;
}

bool InvariantChecker::MayAct(const Intent& intent) const {
  // A '.deop' may have taken its own sender's power by the time it is heard.
  if (intent.sender.empty() || intent.kind == Kind::Deop || !world_ || !world_->bot()) return true;
  const auto& ops = world_->bot()->lists().Get(ListId::Operators);
  const bool op_now = std::find(ops.begin(), ops.end(), intent.sender) != ops.end();
  // An eject is heard as it is done; an announcement may come later (a
  // paced bot's), when he may have lost his power.
  return op_now || (intent.kind != Kind::Eject && intent.op_when_said);
}

void InvariantChecker::Expire(Micros now) {
  while (!intents_.empty() && now - intents_.front().at > kIntentLifetime) intents_.pop_front();
}

bool InvariantChecker::Consume(Kind kind, const std::string& name) {
  const std::string lowered = Lowercase(name);
  const bool rule = kind == Kind::RuleEject || kind == Kind::RuleAnnounce;
  for (auto it = intents_.begin(); it != intents_.end(); ++it) {
    if (it->kind != kind) continue;
    // A rule's eject is on the entry as the room shows the sender; its
    // announcement names him lowercased.
    const bool meant = kind == Kind::RuleEject ? it->text == name : rule ? it->text == lowered : Names(*it, lowered);
    if (!meant || !MayAct(*it)) continue;
    intents_.erase(it);
    return true;
  }
  return false;
}

void InvariantChecker::NotTheUser(const std::string& name, const std::string& act) {
  Check(ServiceName(name) != ServiceName(user_), "the user was the target of " + act + " (as '" + name + "')");
}

// ---- Commands -------------------------------------------------------------------

void InvariantChecker::RegisterCommand(const std::string& sender, const std::string& text, sim::World* world,
                                       Micros now) {
  const std::string lowered = Lowercase(text);
  const bool owner = Lowercase(sender) == Lowercase(user_);
  // Any member's line may be an operator's by the time the bot gets to it
  // (lines wait behind refusal floods); whether he is one is asked then.
  // The owner's lines are matched lowercased; an operator's first four
  // command words as typed.
  const std::string& words = owner ? lowered : text;
  const std::string operator_line = owner || world == nullptr ? std::string() : sender;
  // A ban ejects the member its fragment names, as '.eject' does.
  if (owner && lowered.starts_with(".ban ")) {
    AddIntent(Kind::Eject, TimedActModel::BanFragment(lowered.substr(5)), now);
    return;
  }
  struct Word {
    std::string_view word;
    Kind kind;
  };
  static constexpr Word kWords[] = {{".eject ", Kind::Eject}, {".uneject ", Kind::Uneject},
                                    {".op ", Kind::Op},       {".imm ", Kind::Imm}};
  for (const Word& w : kWords) {
    if (words.starts_with(w.word)) {
      AddIntent(w.kind, Lowercase(ReplaceAll(words, w.word, "")), now, operator_line);
      return;
    }
  }
  if (lowered.starts_with(".deop ")) AddIntent(Kind::Deop, lowered.substr(6), now, operator_line);
  if (lowered.starts_with(".unimm ")) AddIntent(Kind::Unimm, lowered.substr(7), now, operator_line);
}

// ---- The raid guard --------------------------------------------------------------

namespace {

constexpr Micros kEarliest = std::numeric_limits<Micros>::min() / 2;
// The guard looks every 900 ms and does not look while it acts; the
// checker sees the room only between commands and events.
constexpr Micros kRaidSlack = 15'000'000;

}  // namespace

void InvariantChecker::WatchRoom(sim::World* world, Micros now) {
  if (!world) return;
  const auto& room = world->client().room();
  if (!room) {
    // A lockdown that ends while there is no room ends without its line.
    if (lock_start_) lock_unseen_end_ = true;
    return;
  }
  for (const auto& m : room->people) {
    const auto [it, added] = first_seen_.emplace(Lowercase(m.name), now);
    if (added && lock_start_) last_new_join_ = std::max(last_new_join_, now);
  }
  // Every lockdown lifts within RAID_LOCK of the last join that could have
  // kept it.
  if (lock_start_ && !lock_unseen_end_ && world->bot()) {
    const RaidSettings& raid = world->bot()->extras().raid;
    const Micros bound = std::max(*lock_start_, last_new_join_) + raid.lock_seconds * 1'000'000 + kRaidSlack;
    Check(now <= bound, "a lockdown begun at " + std::to_string(*lock_start_) + " us has not lifted");
  }
}

void InvariantChecker::OnLockdownLine(const std::string& body, sim::World* world, Micros now) {
  (void)world;
  if (body.find("<u>lockdown over</u>") != std::string::npos) {
    Check(lock_start_.has_value(), "a lockdown ended that never began");
    lock_start_.reset();
    lock_unseen_end_ = false;
  } else if (body.find("<u>lockdown</u><font color=#000001>: ") != std::string::npos &&
             body.find(" for ") != std::string::npos) {
    // After a lockdown whose end no room heard, the next begins afresh.
    if (!lock_start_ || lock_unseen_end_) {
      lock_start_ = now;
      last_new_join_ = now;
      lock_unseen_end_ = false;
    }
  }
}

bool InvariantChecker::LockdownEject(const std::string& name, sim::World* world) {
  if (!lock_start_) return false;
  if (!world || !world->bot()) return true;
  // Counted but not announced: the next start reads the count the bot holds.
  unannounced_ejects_ = true;
  const BotLists& lists = world->bot()->lists();
  Check(!HeldBy(lists.Get(ListId::Immune), name), "the lockdown ejected the immune member " + name);
  Check(!HeldBy(lists.Get(ListId::Operators), name), "the lockdown ejected the operator " + name);
  const auto seen = first_seen_.find(Lowercase(name));
  const Micros window = static_cast<Micros>(world->bot()->extras().raid.seconds * 1e6) + kRaidSlack;
  Check(seen == first_seen_.end() || seen->second >= *lock_start_ - window,
        "the lockdown ejected " + name + ", who was in the room before the wave");
  // One the checker never saw joined since its last look: now stands for
  // his join.
  if (seen == first_seen_.end()) last_new_join_ = std::max(last_new_join_, event_time_);
  return true;
}

void InvariantChecker::HearOwnerCommands(sim::World& world) {
  Bot* bot = world.bot();
  if (bot == heard_bot_) return;
  heard_bot_ = bot;
  if (bot) bot->Get<OwnerEngine>().SetRunListener([this](const std::string& text) { OwnerCommandRan(text); });
}

void InvariantChecker::OwnerCommandRan(const std::string& text) {
  ++checks_;
  if (Lowercase(text) == ".undo") timed_.UndoBegins();
  const auto said = std::find_if(owner_lines_.begin(), owner_lines_.end(),
                                 [&](const OwnerLine& line) { return line.text == text; });
  if (said == owner_lines_.end()) Fail("the owner's command '" + text + "' ran that no line said (ran twice?)");
  if (said != owner_lines_.begin()) {
    Fail("the owner's command '" + owner_lines_.front().text + "' was lost (or runs out of order): '" + text +
         "', said after it, ran first");
  }
  owner_lines_.pop_front();
}

void InvariantChecker::ForgetOwnerCommands(Micros now) {
  // A restart ends the program at once: the lines it had not got to yet
  // are gone with it, unless they had waited past any nesting.
  for (const OwnerLine& line : owner_lines_) {
    Check(now - line.at <= kIntentLifetime, "the owner's command '" + line.text + "' was never run");
  }
  owner_lines_.clear();
}

void InvariantChecker::BeforeCommand(const sim::ScriptCommand& cmd, sim::World* world, Micros now) {
  world_ = world;
  if (!world) LoggedSettings(cmd);
  Expire(now);
  WatchRoom(world, now);
  if (world) HearOwnerCommands(*world);
  if (!owner_lines_.empty() && now - owner_lines_.front().at > kIntentLifetime) {
    Fail("the owner's command '" + owner_lines_.front().text + "' was never run");
  }
  timed_.BeforeCommand(cmd, now);
  timed_.Watch(world, now);
  const bool closing = cmd.word == "click" && cmd.arg == "close" && world && world->bot();
  if (closing) closed_ = true;
  if (cmd.word == "restart" || closing) {
    ForgetOwnerCommands(now);
    // The next program may be made where this one was.
    heard_bot_ = nullptr;
    restarting_ = true;
    // The next program knows nothing of a lockdown or of whom it saw.
    lock_start_.reset();
    lock_unseen_end_ = false;
    first_seen_.clear();
    // A paced bot's answers can wait a window of the pace, so a restart
    // often cuts one off after its act was saved and before its line went
    // out: in a paced room what the bot holds in memory now, not what it
    // said, is what the next start must read back.
    if (Bot* bot = world ? world->bot() : nullptr; bot && unannounced_ejects_) {
      ejected_ = bot->ejected();
      unannounced_ejects_ = false;
    }
    if (Bot* bot = world ? world->bot() : nullptr; bot && (bot->extras().pace.On() || unheard_while_lost_)) {
      operators_ = bot->lists().Get(ListId::Operators);
      immune_ = bot->lists().Get(ListId::Immune);
      phrases_ = bot->lists().Get(ListId::AutoEject);
      permanent_ = bot->lists().Get(ListId::PermEject);
      ejected_ = bot->ejected();
    }
  }
  if (cmd.word == "say") {
    RegisterCommand(cmd.name, cmd.text, world, now);
    // The user's command line, as the engine compares the sender.
    if (Bot* bot = world ? world->bot() : nullptr;
        bot && world->client().room() && Lowercase(cmd.name) == Lowercase(user_) &&
        FindCommand(cmd.text, Sender::Owner, bot->extras().extra_commands)) {
      owner_lines_.push_back(OwnerLine{cmd.text, now});
    }
    if (!world || world->client().room()) flood_.Hear(cmd.name, cmd.text, now);
    // The loose match reads the phrase also in capitals, with marks and
    // words around it.
    std::string letters;
    for (char c : Lowercase(cmd.text)) {
      if (c >= 'a' && c <= 'z') letters.push_back(c);
    }
    const bool loose = taken_.phrase_match != PhraseMatch::Exact && letters.find("buycheappills") != std::string::npos;
    if (cmd.text == "buy cheap pills" || loose) {
      AddIntent(Kind::RuleEject, cmd.name, now);
      AddIntent(Kind::RuleAnnounce, Lowercase(cmd.name), now);
    }
  }
  // The permanent ejector's newcomers: the vandal, and members put on its
  // list by hand.
  if (cmd.word == "join" && (cmd.arg == "Vandal" || std::any_of(permanent_.begin(), permanent_.end(), [&](const std::string& e) {
                               return ServiceName(e) == ServiceName(cmd.arg);
                             }))) {
    AddIntent(Kind::RuleEject, cmd.arg, now);
  }
  if (cmd.word == "noroom") {
    if (Bot* bot = world ? world->bot() : nullptr; bot && !bot->journal().Enabled()) unheard_while_lost_ = true;
  }
}

void InvariantChecker::AfterCommand(const sim::ScriptCommand& cmd, sim::World& world) {
  Check(world.Running() || closed_, "the program is not running after '" + cmd.word + "'");
  HearOwnerCommands(world);
}

void InvariantChecker::AfterStart(sim::World& world) {
  restarting_ = false;
  unheard_while_lost_ = false;
  closed_ = false;
  lock_start_.reset();
  lock_unseen_end_ = false;
  first_seen_.clear();
  if (const auto& room = world.client().room()) {
    for (const auto& m : room->people) first_seen_[Lowercase(m.name)] = kEarliest;
  }
  // What the program that ended had not run is gone with it.
  owner_lines_.clear();
  heard_bot_ = nullptr;
  HearOwnerCommands(world);
  Bot* bot = world.bot();
  Check(bot != nullptr, "the program did not start");
  StartExtras(*bot);
  const auto same = [&](const std::vector<std::string>& read, const std::vector<std::string>& said,
                        const std::string& file) {
    Check(read == said, file + " holds " + Joined(read) + " but the bot announced " + Joined(said));
  };
  // A list whose file cannot be read starts empty; announcements go on
  // from there.
  if (!unreadable_.empty()) Announced(unreadable_)->clear();
  same(bot->lists().Get(ListId::Operators), operators_, "oped.vnt");
  same(bot->lists().Get(ListId::Immune), immune_, "immuned.vnt");
  same(bot->lists().Get(ListId::AutoEject), phrases_, "aeject.vnt");
  same(bot->lists().Get(ListId::PermEject), permanent_, "permieject.vnt");
  // Checked at the start's journal line when there is one: the start-up's
  // own pauses (a lift of what ended while the program was closed) may
  // have counted and announced more since.
  if (!start_counted_) {
    Check(bot->ejected() == ejected_,
          "prefs.ini holds the ejected count " + bot->ejected() + " but the bot announced " + ejected_);
  }
  start_counted_ = false;
  timed_.AfterStart(world, bot->loop().Now());
}

std::vector<std::string>* InvariantChecker::Announced(const std::string& file) {
  if (file == "oped.vnt") return &operators_;
  if (file == "immuned.vnt") return &immune_;
  if (file == "aeject.vnt") return &phrases_;
  if (file == "permieject.vnt") return &permanent_;
  Fail("the checker follows no list file " + file);
}

void InvariantChecker::FileUnreadable(const std::string& file, std::string bytes) {
  announced_before_ = *Announced(file);
  unreadable_ = file;
  unreadable_bytes_ = std::move(bytes);
}

void InvariantChecker::FileReadable(const std::string& bytes) {
  if (unreadable_.empty()) return;
  ++checks_;
  Check(bytes == unreadable_bytes_, unreadable_ + ", which could not be read, was written while the bot ran");
  *Announced(unreadable_) = announced_before_;
  unreadable_.clear();
}

// ---- Events ---------------------------------------------------------------------

void InvariantChecker::OnEvent(const std::string& event, sim::World* world, Micros now) {
  world_ = world;
  event_time_ = now;
  Expire(now);
  WatchRoom(world, now);
  timed_.Watch(world, now);
  const std::size_t colon = event.find(": ");
  const std::string kind = event.substr(0, colon);
  const std::string arg = colon == std::string::npos ? std::string() : event.substr(colon + 2);
  if (kind == "exit") {
    Check(restarting_, "the program ended on its own");
  } else if (kind == "limit") {
    // Only paced rooms have a send limit, and there the bot stays below it.
    Check(false, "the bot sent past the room's send limit: " + arg);
  } else if (kind == "eject") {
    ++acts_;
    OnEject(arg, world);
  } else if (kind == "uneject") {
    ++acts_;
    // An undo lets back in the member of the act it undoes, one whose name
    // reads as the user's among them (a rule ejected him), never the user.
    // A running undo's uneject is its own: an operator's '.uneject' of the
    // same member may wait behind a flood meanwhile, and runs after it.
    if (timed_.UndoAwaits() && timed_.ClaimUndo(arg)) {
      Check(arg != user_, "the user was the target of an undo's uneject");
    } else if (Consume(Kind::Uneject, arg) || timed_.ClaimLift(arg, now)) {
      NotTheUser(arg, "an uneject");
    } else {
      Check(timed_.ClaimUndo(arg), "uneject of " + arg + " that no line or ban's end meant, or a line acted on twice");
      Check(arg != user_, "the user was the target of an undo's uneject");
    }
  } else if (kind == "ignore") {
    ++acts_;
    const std::string name = arg.substr(0, arg.rfind(' '));
    NotTheUser(name, "an ignore");
    RecentAct ignore{name, now, flood_.Flooded(name), arg.ends_with(" on")};
    if (Bot* bot = world ? world->bot() : nullptr) {
      ignore.spared = HeldBy(bot->lists().Get(ListId::Operators), name) || HeldBy(bot->lists().Get(ListId::Immune), name);
    }
    recent_ignores_.push_back(std::move(ignore));
    while (now - recent_ignores_.front().at > kIntentLifetime) recent_ignores_.pop_front();
    timed_.OnIgnore(name, arg.ends_with(" on"), now);
  } else if (kind == "send") {
    ++acts_;
    // Without the world the restart is over when the bot says it is loaded.
    if (!world && arg.find("<u>loaded</u>") != std::string::npos) restarting_ = false;
    if (arg.starts_with(kAnnouncementPrefix)) {
      OnLockdownLine(arg.substr(kAnnouncementPrefix.size()), world, now);
      OnSend(arg.substr(kAnnouncementPrefix.size()));
    }
  }
}

void InvariantChecker::OnJournal(const std::string& line, sim::World* world, Micros now) {
  timed_.OnJournal(line, world, now);
  // "start  boss  program  -  loaded, ejected 89"
  if (const std::size_t at = line.find("\tstart\t"); at != std::string::npos && at == line.find('\t')) {
    std::string read;
    if (const auto count = After(line, "\tloaded, ejected ", ",")) read = *count;
    else if (const std::size_t e = line.rfind("\tloaded, ejected "); e != std::string::npos) read = line.substr(e + 17);
    if (!read.empty()) {
      Check(read == ejected_, "prefs.ini holds the ejected count " + read + " but the bot announced " + ejected_);
      start_counted_ = true;
    }
  }
  // The entries an undo takes off a list, the last one added.
  if (const auto fields = ReplaceAll(line, "\t", "\n"); line.find("\tundo\t") != std::string::npos) {
    std::vector<std::string> f;
    for (std::size_t from = 0;;) {
      const std::size_t nl = fields.find('\n', from);
      f.push_back(fields.substr(from, nl == std::string::npos ? std::string::npos : nl - from));
      if (nl == std::string::npos) break;
      from = nl + 1;
    }
    if (f.size() == 6 && f[1] == "undo" && f[5].starts_with("removed (")) {
      std::vector<std::string>* list = f[4].starts_with("operators add ")   ? &operators_
                                       : f[4].starts_with("immune add ")    ? &immune_
                                       : f[4].starts_with("aeject add ")    ? &phrases_
                                       : f[4].starts_with("permeject add ") ? &permanent_
                                                                            : nullptr;
      if (list) {
        const auto last = std::find(list->rbegin(), list->rend(), f[2]);
        if (last != list->rend()) list->erase(std::next(last).base());
      }
    }
  }
  // The entries '.rpe' takes off the permanent eject list.
  constexpr std::string_view kRemoved = "\tpermeject remove\t";
  if (const std::size_t at = line.find(kRemoved); at != std::string::npos) {
    const std::size_t begin = at + kRemoved.size();
    EraseFirst(permanent_, line.substr(begin, line.find('\t', begin) - begin));
  }
  // With a room the act's announcement follows at once, and is heard.
  world_ = world;
  std::vector<std::string> fields;
  for (std::size_t from = 0;;) {
    const std::size_t tab = line.find('\t', from);
    fields.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
    if (tab == std::string::npos) break;
    from = tab + 1;
  }
  if (fields.size() != 6) return;
  const std::string& act = fields[1];
  const std::string& target = fields[2];
  const std::string& outcome = fields[5];
  OnFloodJournal(act, target, fields[3], outcome, world);
  if (!world || world->client().room()) return;
  // A paced bot's lines wait in its queue, and go out when the room is back.
  if (world->bot() && world->bot()->extras().pace.On()) return;
  ++checks_;
  if (act == "op" && outcome.starts_with("operator (")) {
    Check(Consume(Kind::Op, target), "'.op' of " + target + " that no line meant, or a line acted on twice");
    operators_.push_back(target);
    KeepFirstOfEach(operators_);
  } else if (act == "imm" && outcome.starts_with("immune (")) {
    Check(Consume(Kind::Imm, target), "'.imm' of " + target + " that no line meant, or a line acted on twice");
    immune_.push_back(target);
    KeepFirstOfEach(immune_);
  } else if (act == "deop" && outcome == "removed") {
    Check(Consume(Kind::Deop, target), "'.deop' of " + target + " that no line meant, or a line acted on twice");
    EraseFirst(operators_, target);
  } else if (act == "unimm" && outcome == "removed") {
    Check(Consume(Kind::Unimm, target), "'.unimm' of " + target + " that no line meant, or a line acted on twice");
    EraseFirst(immune_, target);
  } else if (act == "aeject add" && outcome.starts_with("added (")) {
    phrases_.push_back(target);
  } else if (act == "permeject add" && outcome.starts_with("added (")) {
    permanent_.push_back(target);
  } else if (act == "eject") {
    // "ejected (78)", "not in the people list, counted (78)"
    for (std::string_view head : {"ejected (", "counted ("}) {
      const std::size_t at = outcome.find(head);
      if (at == std::string::npos) continue;
      const std::size_t begin = at + head.size();
      ejected_ = outcome.substr(begin, outcome.find(')', begin) - begin);
    }
  }
}

void InvariantChecker::OnEject(const std::string& name, sim::World* world) {
  const bool flooded = flood_.Flooded(name);
  recent_ejects_.push_back(RecentAct{name, event_time_, flooded, true});
  while (event_time_ - recent_ejects_.front().at > kIntentLifetime) recent_ejects_.pop_front();
  // The automatic rules spare nobody: the sender of the phrase (one whose
  // name reads as the user's too, on his own entry as the room shows it,
  // never the user's), the newcomer on the permanent list.
  if (Consume(Kind::RuleEject, name)) {
    Check(name != user_, "the user was the target of an automatic rule's eject");
    return;
  }
  NotTheUser(name, "an eject");
  // A command: the member its fragment named among those present just
  // before (the user left out), never one its routine spares.
  if (!world) {
    if (Consume(Kind::Eject, name) || FloodEject(name, flooded, world) || LockdownEject(name, world)) {
      ++checks_;
      return;
    }
    Fail("eject of " + name + " that no line or rule meant (a line acted on twice?)");
    return;
  }
  std::vector<std::string> before;
  if (const auto& room = world->client().room()) {
    for (const auto& m : room->people) before.push_back(m.name);
  }
  before.push_back(name);
  const std::string lowered = Lowercase(name);
  bool named = false;
  for (auto it = intents_.begin(); it != intents_.end(); ++it) {
    if (it->kind != Kind::Eject || !Names(*it, lowered) || !MayAct(*it)) continue;
    named = true;
    std::vector<std::string> candidates;
    for (const auto& m : before) {
      if (ServiceName(m) == ServiceName(user_) || !Names(*it, Lowercase(m))) continue;
      if (std::none_of(candidates.begin(), candidates.end(), [&](const std::string& c) { return EqualsIgnoreCase(c, m); }))
        candidates.push_back(m);
    }
    if (candidates.size() != 1 || !EqualsIgnoreCase(candidates.front(), name)) continue;
    const std::string fragment = it->text;
    intents_.erase(it);
    const BotLists& lists = world->bot()->lists();
    Check(!HeldBy(lists.Get(ListId::Immune), name), "'.eject " + fragment + "' ejected the immune member " + name);
    Check(!HeldBy(lists.Get(ListId::Operators), name), "'.eject " + fragment + "' ejected the operator " + name);
    return;
  }
  // Not a command's: the ban watch's catch of a banned member, the flood
  // guard's, or the lockdown's of a newcomer.
  if (timed_.ClaimCatch(name, world, event_time_)) return;
  if (FloodEject(name, flooded, world) || LockdownEject(name, world)) return;
  Fail(named ? "eject of " + name + ", whom no '.eject' line meant alone among those present"
             : "eject of " + name + " that no line or rule meant (a line acted on twice?)");
}

namespace {

// "41" of "41", "43" of a paced bot's "41–43".
std::string LastCount(const std::string& counts) {
  const std::size_t dash = counts.rfind("\u2013");
  return dash == std::string::npos ? counts : counts.substr(dash + std::string_view("\u2013").size());
}

}  // namespace

std::vector<std::string> MergedNames(const std::string& names) {
  std::vector<std::string> each;
  constexpr std::string_view kBetween = "</u>, <u>";
  std::size_t from = 0;
  for (std::size_t at; (at = names.find(kBetween, from)) != std::string::npos; from = at + kBetween.size()) {
    each.push_back(names.substr(from, at - from));
  }
  each.push_back(names.substr(from));
  return each;
}

void InvariantChecker::OnSend(const std::string& body) {
  OnFloodLine(body, world_);
  if (auto name = Between(body, kGrey, "<font color=#000001> is now a operator (")) {
    NotTheUser(*name, "'.op'");
    Check(Consume(Kind::Op, *name), "'.op' of " + *name + " that no line meant, or a line acted on twice");
    operators_.push_back(*name);
    KeepFirstOfEach(operators_);
  } else if (auto imm = Between(body, kGrey, "<font color=#000001> has been immuned (")) {
    NotTheUser(*imm, "'.imm'");
    Check(Consume(Kind::Imm, *imm), "'.imm' of " + *imm + " that no line meant, or a line acted on twice");
    immune_.push_back(*imm);
    KeepFirstOfEach(immune_);
  } else if (auto deop = Between(body, kGrey, "'s<font color=#000001> power has been removed")) {
    Check(Consume(Kind::Deop, *deop), "'.deop' of " + *deop + " that no line meant, or a line acted on twice");
    EraseFirst(operators_, *deop);
  } else if (auto unimm = Between(body, kGrey, "'s<font color=#000001> immunity has been removed")) {
    Check(Consume(Kind::Unimm, *unimm), "'.unimm' of " + *unimm + " that no line meant, or a line acted on twice");
    EraseFirst(immune_, *unimm);
  } else if (auto banned = TimedActModel::EjectedCount(body)) {
    ejected_ = *banned;
  } else if (auto count = After(body, "has been ejected (<b><font color=#666666>", "<font color=#000001>")) {
    ejected_ = LastCount(*count);
  } else if (auto caught = After(body, "caught by permi ejector (<b><font color=#666666>", "<font color=#000001>")) {
    ejected_ = LastCount(*caught);
  } else if (auto senders = Between(body, kPale, " </u><font color=#000001> auto ejected - ")) {
    // A paced bot names every catch that waited together in one line.
    for (const std::string& sender : MergedNames(*senders)) {
      Check(Consume(Kind::RuleAnnounce, sender), "the catch of " + sender + " was announced twice");
    }
  } else if (auto phrase = After(body, "auto ejected phrase add - <font color=#666666><u> ", "<i>!</i>")) {
    phrases_.push_back(*phrase);
  } else if (auto perm = Between(body, kGrey, "<font color=#000001> added to permi eject list<i>!</i>")) {
    permanent_.push_back(*perm);
  }
}

}  // namespace vantors::soak
