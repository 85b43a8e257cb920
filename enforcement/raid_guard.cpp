#include "enforcement/raid_guard.h"

#include <algorithm>
#include <cmath>

#include "base/duration.h"
#include "base/text.h"
#include "client/line_rules.h"
#include "core/bot.h"
#include "core/journal_acts.h"
#include "core/loose_search.h"
#include "enforcement/member_meant.h"
#include "enforcement/permanent_watchers.h"

namespace vantors {

namespace {

constexpr Micros kWatchInterval = 900'000;
// A line of a member on probation counts as clean when he is still in the
// room this long after it: a rule that acts on it has acted by then.
constexpr double kCleanAfter = 2.0;
// The lines kept of each newcomer for a purge by phrase.
constexpr std::size_t kLinesKept = 20;
// The lines kept of speakers the guard has not seen in the room yet.
constexpr std::size_t kUnseenKept = 200;

constexpr std::string_view kActor = "raid guard";
constexpr std::string_view kLock = "lock";
constexpr std::string_view kUnlock = "unlock";
constexpr std::string_view kTrust = "trust";
constexpr std::string_view kWouldLock = "would lock";
constexpr std::string_view kBan = "ban";
constexpr std::string_view kWouldBan = "would ban";

double Seconds(Micros micros) { return static_cast<double>(micros) / 1e6; }

std::string Span(double seconds) { return DurationText(static_cast<std::int64_t>(std::llround(seconds))); }

bool Holds(const List& list, const std::string& name) {
  return std::any_of(list.begin(), list.end(), [&](const std::string& entry) {
    return SameScreenName(entry, name) || ContainsIgnoreCase(entry, name);
  });
}

// The lockdown's lines: its prefix word underlined, as the others' names.
std::string LockLine(std::string_view word, std::string_view rest) {
  return "<font color=#666666><u>" + std::string(word) + "</u><font color=#000001>: " + std::string(rest);
}

// What a lockdown does to its newcomers, as its lines say it.
std::string_view ActedWord(RaidAction action) {
  switch (action) {
    case RaidAction::Ban: return "banned";
    case RaidAction::Ignore: return "ignored";
    case RaidAction::Eject: break;
  }
  return "ejected";
}

}  // namespace

RaidGuard::Seen RaidGuard::MakeSeen(const std::string& name, double now, bool before) {
  Seen member;
  member.name = name;
  member.first = now;
  member.before = before;
  return member;
}

RaidGuard::RaidGuard(Bot& bot)
    : bot_(bot),
      wave_(bot.extras().raid.joins, bot.extras().raid.seconds,
            static_cast<double>(bot.extras().raid.lock_seconds)),
      end_tag_(bot.loop().NewTag()),
      watch_timer_(bot.loop(), "raid guard watch", kWatchInterval, [this] { Watch(); }) {}

bool RaidGuard::Active() const {
  const ExtrasSettings& extras = bot_.extras();
  return extras.raid.On() || extras.raid.probation > 0 || extras.extra_commands;
}

void RaidGuard::Started(const LastLine& last) {
  (void)last;
  // The settings are read by now; the wave's sizes come from them.
  const RaidSettings& raid = bot_.extras().raid;
  wave_ = JoinWave(raid.joins, raid.seconds, static_cast<double>(raid.lock_seconds));
  if (!Active()) return;
  if (raid.probation > 0) {
    bot_.SetProbationQuery([this](const std::string& sender) { return OnProbation(sender); });
  }
  watch_timer_.SetEnabled(true);
  Watch();
}

RaidGuard::Seen* RaidGuard::Find(std::string_view name) {
  for (Seen& member : seen_) {
    if (SameScreenName(member.name, name)) return &member;
  }
  return nullptr;
}

const RaidGuard::Seen* RaidGuard::Find(std::string_view name) const {
  return const_cast<RaidGuard*>(this)->Find(name);
}

bool RaidGuard::Spared(const std::string& name) const {
  Bot& bot = bot_;
  if (SameScreenName(name, bot.client().UserScreenName())) return true;
  return Holds(bot.lists().Get(ListId::Operators), name) || Holds(bot.lists().Get(ListId::Immune), name);
}

void RaidGuard::Watch() {
  Bot& bot = bot_;
  const double now = Seconds(bot.loop().Now());
  const std::vector<std::string> present = bot.client().RoomMemberNames();
  const std::string room_key = RoomKey(bot.client().FindChatRoom());
  if (!looked_ || room_key != last_room_key_) {
    // Everyone in a room window the guard had not looked at was there before.
    looked_ = true;
    last_room_key_ = room_key;
    known_ = present;
    for (const std::string& name : present) {
      if (Find(name) == nullptr) seen_.push_back(MakeSeen(name, now, true));
    }
  }
  for (const std::string& name : present) {
    if (std::find(known_.begin(), known_.end(), name) != known_.end()) continue;
    // A member the guard saw before (a regular who rejoins) is no newcomer.
    if (Find(name) != nullptr) continue;
    seen_.push_back(MakeSeen(name, now, false));
    TakeUnseenLines(seen_.back());
    Newcomer(seen_.back(), now);
  }
  known_ = present;
  // What those who are not in the room said is of no use.
  unseen_lines_.clear();
  WeighProbation(now, present);
  ActOnTargets();
  EndIfOver(Seconds(bot.loop().Now()));
}

void RaidGuard::Newcomer(Seen& member, double now) {
  if (Spared(member.name)) return;
  const RaidSettings& raid = bot_.extras().raid;
  if (raid.On()) {
    // A lockdown that ran out is over before a new wave is counted.
    EndIfOver(now);
    const JoinWave::Outcome outcome = wave_.Join(now);
    if (wave_.wave_joins() == 1) wave_members_.clear();
    wave_members_.emplace_back(member.name, now);
    if (outcome.lock_started) {
      const std::string joins = Decimal(wave_.wave_joins());
      const std::string span = Span(now - wave_.wave_start());
      StartLockdown(static_cast<double>(raid.lock_seconds), false, "raid: " + joins + " joins in " + span,
                    joins + " joins in " + span + ", newcomers " + std::string(ActedWord(raid.action)) +
                        " for " + DurationText(raid.lock_seconds) + "<i>!</i>");
      // A bucket kept nearly full by a steady trickle counts joins of long
      // ago in its wave: only those of the last SECONDS are the raid's, the
      // others were in the room before it.
      for (const auto& [name, joined] : wave_members_) {
        if (joined >= now - raid.seconds) targets_.push_back(name);
      }
      wave_members_.clear();
      return;
    }
    if (wave_.Locked(now)) ScheduleEnd();
  }
  if (wave_.Locked(now)) targets_.push_back(member.name);
}

void RaidGuard::StartLockdown(double span, bool by_hand, std::string cause, std::string announcement) {
  Bot& bot = bot_;
  lock_cause_ = std::move(cause);
  lock_span_ = span;
  acted_count_ = 0;
  const std::string room = bot.client().ChatRoomTitle();
  // By hand, the owner's scope names the owner and his line.
  const auto record = [&](std::string_view outcome) {
    if (by_hand) return bot.journal().RecordAct(kLock, room, outcome);
    bot.journal().Record(kLock, room, kActor, lock_cause_, outcome);
  };
  if (bot.extras().observe.raid) {
    record(kWouldLock);
    lock_announced_ = false;
  } else {
    record("locked for " + Span(span));
    lock_announced_ = true;
    bot.Announce(LockLine("lockdown", announcement));
  }
  ScheduleEnd();
}

void RaidGuard::ScheduleEnd() {
  EventLoop& loop = bot_.loop();
  loop.CancelPosted(end_tag_);
  const auto at = static_cast<Micros>(std::ceil(wave_.until() * 1e6));
  loop.Post(at, end_tag_, [this] {
    if (!acting_) EndIfOver(Seconds(bot_.loop().Now()));
  });
}

void RaidGuard::EndIfOver(double now, bool by_hand) {
  // A microsecond of slack: the end was posted at the lock's end rounded up.
  if (!wave_.TakeEnded(now + 1e-6)) return;
  bot_.loop().CancelPosted(end_tag_);
  targets_.clear();
  if (!lock_announced_) return;
  lock_announced_ = false;
  Bot& bot = bot_;
  const std::string acted = Decimal(acted_count_) + " " + std::string(ActedWord(bot.extras().raid.action));
  const std::string room = bot.client().ChatRoomTitle();
  if (by_hand) {
    bot.journal().RecordAct(kUnlock, room, "lockdown over, " + acted);
  } else {
    bot.journal().Record(kUnlock, room, kActor, lock_cause_, "lockdown over, " + acted);
  }
  bot.Announce(LockLine("lockdown over", "newcomers may join again, " + acted + "."));
}

void RaidGuard::ActOnTargets() {
  if (acting_) return;
  acting_ = true;
  // Acts pause; newcomers found meanwhile wait in the queue.
  while (!targets_.empty()) {
    const std::string name = targets_.front();
    targets_.erase(targets_.begin());
    Seen* member = Find(name);
    if (member == nullptr || member->acted || Spared(member->name)) continue;
    Act(*member);
  }
  acting_ = false;
}

void RaidGuard::Act(Seen& member) {
  Bot& bot = bot_;
  member.acted = true;
  const std::string name = member.name;
  const RaidAction action = bot.extras().raid.action;
  const bool ignore = action == RaidAction::Ignore;
  const std::string_view act = ignore ? journal::kIgnoreOn : action == RaidAction::Ban ? kBan : journal::kEject;
  const Journal::Scope scope(bot.journal(), std::string(kActor), lock_cause_);
  if (bot.extras().observe.raid) {
    bot.journal().RecordAct(act, name,
                            ignore ? journal::kWouldIgnore : action == RaidAction::Ban ? kWouldBan : journal::kWouldEject);
    return;
  }
  const std::optional<std::string> meant = MemberMeant(bot.client(), name);
  if (!meant) {
    bot.journal().RecordAct(act, name, "not in the room, nobody acted on");
    return;
  }
  if (ignore) {
    // A member the owner or a rule ignored already is left as he is.
    if (!bot.IgnoreUnlessIgnored(*meant, act, false)) return;
    bot.journal().RecordAct(act, *meant, "ignore toggled");
  } else {
    // No line for each act, and no refusal announced per member: the
    // lockdown's own lines say what happened.
    if (!bot.client().IsRoomOwner()) {
      bot.journal().RecordAct(act, *meant, "refused: not room owner");
      return;
    }
    // Banned for as long as a lockdown lasts, through the timed bans: kept
    // out when he comes back meanwhile, let back in at the end. The
    // lockdown's lines tell of the bans, so they are quiet.
    const bool banned = action == RaidAction::Ban &&
                        bot.BanFor(*meant, static_cast<std::int64_t>(std::llround(lock_span_)), lock_cause_, true);
    if (!banned) bot.EjectAndCount(*meant);
  }
  ++acted_count_;
}

void RaidGuard::LockByHand(std::optional<std::int64_t> seconds) {
  Bot& bot = bot_;
  const double now = Seconds(bot.loop().Now());
  EndIfOver(now);
  const std::int64_t span = seconds.value_or(bot.extras().raid.lock_seconds);
  const bool running = wave_.Locked(now);
  wave_.Lock(now, static_cast<double>(span));
  const std::string acted(ActedWord(bot.extras().raid.action));
  if (running && lock_announced_) {
    lock_span_ = static_cast<double>(span);
    bot.journal().RecordAct(kLock, bot.client().ChatRoomTitle().get(), "locked for " + Span(static_cast<double>(span)));
    ScheduleEnd();
    bot.Announce(LockLine("lockdown", "newcomers " + acted + " for " + DurationText(span) + " from now<i>!</i>"));
    return;
  }
  StartLockdown(static_cast<double>(span), true, "lockdown by hand",
                "by <u>" + bot.handle() + "</u>, newcomers " + acted + " for " + DurationText(span) + "<i>!</i>");
}

bool RaidGuard::Unlock() {
  const double now = Seconds(bot_.loop().Now());
  if (!wave_.Locked(now)) {
    EndIfOver(now);
    return false;
  }
  wave_.Unlock();
  EndIfOver(now, true);
  return true;
}

std::string RaidGuard::LockState() const {
  Bot& bot = bot_;
  const double now = Seconds(bot.loop().Now());
  std::string text;
  if (wave_.Locked(now)) {
    text = "locked for " + Span(wave_.until() - now) + " more, " + Decimal(acted_count_) + " acted on";
  } else {
    text = "open";
  }
  const RaidSettings& raid = bot.extras().raid;
  text += ", raid guard ";
  text += raid.On() ? Decimal(raid.joins) + "/" + Span(raid.seconds) : std::string("off");
  if (raid.probation > 0) {
    int on = 0;
    for (const Seen& member : seen_) on += OnProbation(member.name) ? 1 : 0;
    text += ", " + Decimal(on) + " on probation";
  }
  return text;
}

int RaidGuard::Purge(std::int64_t seconds, std::string_view phrase) {
  Bot& bot = bot_;
  const double since = Seconds(bot.loop().Now()) - static_cast<double>(seconds);
  const bool loose = bot.extras().phrase_match != PhraseMatch::Exact;
  LooseSearch search;
  if (loose && !phrase.empty()) search.Prepare(List{std::string(phrase)});
  const auto said = [&](const Seen& member) {
    if (phrase.empty()) return true;
    return std::any_of(member.lines.begin(), member.lines.end(), [&](const std::string& line) {
      if (!loose) return ContainsIgnoreCase(line, phrase);
      List found;
      search.Collect(line, found);
      return !found.empty();
    });
  };
  std::vector<std::string> chosen;
  for (const Seen& member : seen_) {
    if (member.before || member.first < since || Spared(member.name) || !said(member)) continue;
    chosen.push_back(member.name);
  }
  int ejected = 0;
  for (const std::string& name : chosen) {
    const std::optional<std::string> meant = MemberMeant(bot.client(), name);
    if (!meant) continue;
    if (!bot.client().IsRoomOwner()) {
      bot.journal().RecordAct(journal::kEject, *meant, "refused: not room owner");
      continue;
    }
    bot.EjectAndCount(*meant);
    ++ejected;
  }
  return ejected;
}

std::optional<std::string> RaidGuard::Newcomer(std::string_view fragment) const {
  if (const Seen* member = Find(fragment)) return member->name;
  const Seen* only = nullptr;
  for (const Seen& member : seen_) {
    if (!ContainsIgnoreCase(member.name, fragment)) continue;
    if (only != nullptr) return std::nullopt;
    only = &member;
  }
  if (only == nullptr) return std::nullopt;
  return only->name;
}

bool RaidGuard::Trust(const std::string& name) {
  Seen* member = Find(name);
  if (member == nullptr || !OnProbation(name)) return false;
  member->trusted = true;
  member->pending.clear();
  bot_.journal().RecordAct(kTrust, member->name, "probation ended by hand");
  return true;
}

std::string RaidGuard::ProbationState(const std::string& name) const {
  const Seen* member = Find(name);
  if (member == nullptr) return "not seen by the raid guard";
  if (member->before) return "seen before the bot looked";
  if (Spared(member->name)) return "spared";
  const int lines = bot_.extras().raid.probation;
  if (lines <= 0) return "no probation";
  if (member->trusted) return "trusted";
  return "on probation, " + Decimal(member->clean) + " of " + Decimal(lines) + " clean lines";
}

bool RaidGuard::OnProbation(const std::string& sender) const {
  if (bot_.extras().raid.probation <= 0) return false;
  const Seen* member = Find(sender);
  // A speaker the guard has not seen yet joined since its last look.
  if (member == nullptr) return looked_ && !Spared(sender);
  return !member->before && !member->trusted && !Spared(member->name);
}

void RaidGuard::HearChatLine(const std::string& sender, const std::string& text) {
  if (sender.empty() || !Active()) return;
  const double now = Seconds(bot_.loop().Now());
  Seen* member = Find(sender);
  if (member == nullptr) {
    // A newcomer speaks as he joins, before the next look sees him: his
    // line waits for that look.
    unseen_lines_.push_back(UnseenLine{sender, text, now});
    if (unseen_lines_.size() > kUnseenKept) unseen_lines_.erase(unseen_lines_.begin());
    return;
  }
  Keep(*member, text, now);
}

void RaidGuard::Keep(Seen& member, const std::string& text, double when) {
  if (member.before) return;
  member.lines.push_back(text);
  if (member.lines.size() > kLinesKept) member.lines.erase(member.lines.begin());
  if (OnProbation(member.name)) member.pending.push_back(when);
}

void RaidGuard::TakeUnseenLines(Seen& member) {
  const auto his = [&](const UnseenLine& line) { return SameScreenName(line.sender, member.name); };
  for (const UnseenLine& line : unseen_lines_) {
    if (his(line)) Keep(member, line.text, line.when);
  }
  unseen_lines_.erase(std::remove_if(unseen_lines_.begin(), unseen_lines_.end(), his), unseen_lines_.end());
}

void RaidGuard::WeighProbation(double now, const std::vector<std::string>& present) {
  const int needed = bot_.extras().raid.probation;
  if (needed <= 0) return;
  for (Seen& member : seen_) {
    if (member.pending.empty()) continue;
    const bool here = std::find(present.begin(), present.end(), member.name) != present.end();
    if (!here) {
      // Ejected or gone: those lines prove nothing.
      member.pending.clear();
      continue;
    }
    while (!member.pending.empty() && member.pending.front() + kCleanAfter <= now) {
      member.pending.erase(member.pending.begin());
      ++member.clean;
    }
    if (member.clean >= needed && !member.trusted) {
      member.trusted = true;
      member.pending.clear();
      bot_.journal().Record(kTrust, member.name, kActor, "probation", Decimal(member.clean) + " clean lines");
    }
  }
}

}  // namespace vantors
