#include "moderation/timed_bans.h"

#include <algorithm>

#include "base/duration.h"
#include "base/text.h"
#include "client/line_rules.h"
#include "core/announce.h"
#include "core/bot.h"
#include "core/journal_acts.h"
#include "moderation/matching.h"
#include "moderation/member_actions.h"
#include "moderation/operator_channel.h"
#include "storage/app_files.h"

namespace vantors {

namespace {

// The watch looks at the clock and the room once a second: an act never
// outlives its end by more than that (or, across a restart, than the time
// the bot was closed).
constexpr Micros kWatchInterval = 1'000'000;

// The journal's words.
constexpr std::string_view kBan = "ban";
constexpr std::string_view kUnban = "unban";
constexpr std::string_view kMute = "mute";
constexpr std::string_view kUnmute = "unmute";
constexpr std::string_view kExpiry = "expiry";
constexpr std::string_view kBanWatch = "ban watch";
constexpr std::string_view kMuteWatch = "mute watch";

// The most lines ".bans?" sends.
constexpr std::size_t kMostBanLines = 5;

constexpr std::string_view kNoOneBanned = "<font color=#666666><u>bans:</u><font color=#000001> no one is banned.";

bool HoldsName(const std::vector<std::string>& names, std::string_view name) {
  return std::any_of(names.begin(), names.end(), [name](const std::string& held) { return SameScreenName(held, name); });
}

// Whether lifting `ban` needs the room owner's controls the user lacks: the
// room's ejected list holds the member, and only those controls let him back
// in. (One on the permanent eject list stays out anyway.)
bool LiftNeedsOwner(Bot& bot, const TimedAct& ban) {
  ChatClient& client = bot.client();
  if (HoldsName(bot.lists().Get(ListId::PermEject), ban.name)) return false;
  return !client.IsRoomOwner() && HoldsName(client.EjectedMemberNames(), ban.name);
}

// A sign, then runs of digits each followed by a unit: how a duration is
// written, whether or not it reads as one. No screen name holds a sign, and
// a word of digits and unit letters is taken for a duration only then.
bool WrittenAsDuration(std::string_view word) {
  const bool signed_word = !word.empty() && (word.front() == '-' || word.front() == '+');
  if (signed_word) word.remove_prefix(1);
  if (word.empty()) return false;
  std::size_t i = 0;
  while (i < word.size()) {
    const std::size_t digits = i;
    while (i < word.size() && word[i] >= '0' && word[i] <= '9') ++i;
    if (i == digits || i == word.size()) return false;
    if (std::string_view("smhdSMHD").find(word[i]) == std::string_view::npos) return false;
    ++i;
  }
  return true;
}

std::string Remaining(EpochSeconds until, EpochSeconds now) { return DurationText(std::max<EpochSeconds>(until - now, 0)); }

// ".ban bo 0s": answered as ".lock" answers a duration it cannot read,
// journaled as refused. True when refused.
bool RefuseBadDuration(Bot& bot, std::string_view act, const TimedArgument& wanted) {
  if (wanted.bad_duration.empty()) return false;
  bot.journal().RecordAct(act, wanted.fragment, "refused: " + wanted.bad_duration + " is no duration");
  bot.Announce("<font color=#666666><u>" + std::string(act) + "</u><font color=#000001>: <u>" +
               EscapeMarkup(wanted.bad_duration) + "</u> is no duration<i>!</i> (90s, 10m, 2h, 1d)");
  return true;
}

}  // namespace

TimedArgument SplitTimedArgument(std::string_view argument, std::int64_t fallback) {
  std::string text(argument);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  const std::size_t space = text.rfind(' ');
  if (space != std::string::npos && space > 0) {
    if (const auto seconds = ParseDuration(std::string_view(text).substr(space + 1))) {
      std::string fragment = text.substr(0, space);
      while (!fragment.empty() && fragment.back() == ' ') fragment.pop_back();
      if (!fragment.empty()) return {fragment, *seconds, {}};
    }
    if (const std::string_view word = std::string_view(text).substr(space + 1); WrittenAsDuration(word)) {
      std::string fragment = text.substr(0, space);
      while (!fragment.empty() && fragment.back() == ' ') fragment.pop_back();
      if (!fragment.empty()) return {fragment, fallback, std::string(word)};
    }
  }
  return {std::string(argument), fallback, {}};
}

TimedBans::TimedBans(Bot& bot)
    : bot_(bot),
      bans_file_(bot.journal(), bot.AppPath(kBansFile), TimedActs::Columns()),
      mutes_file_(bot.journal(), bot.AppPath(kMutesFile), TimedActs::Columns()),
      watch_timer_(bot.loop(), "timed acts watch", kWatchInterval, [this] { WatchStep(); }) {}

void TimedBans::Started(const LastLine&) {
  Load(bans_, kBansFile);
  Load(mutes_, kMutesFile);
  // The people already here are known, except the banned: the first step
  // catches those. A muted member here is taken for still ignored, as the
  // client keeps its ignores while the bot is closed.
  known_.clear();
  awaiting_owner_.clear();
  std::vector<std::string> present = bot_.client().RoomMemberNames();
  for (std::string& name : present) {
    if (!bans_.Find(name)) known_.push_back(std::move(name));
  }
}

void TimedBans::Begin() {
  // What ended while the bot was closed is lifted now.
  LiftExpired();
  UpdateWatch();
}

void TimedBans::ReportState(StateRows& rows) const {
  if (!bot_.extras().extra_commands) return;
  auto listed = [](const TimedActs& acts) {
    std::string text;
    for (const TimedAct& act : acts.acts()) {
      if (!text.empty()) text += ", ";
      text += act.name + " until " + UtcText(act.until);
    }
    return text;
  };
  rows.emplace_back("bans", listed(bans_));
  rows.emplace_back("mutes", listed(mutes_));
}

void TimedBans::UpdateWatch() {
  watch_timer_.SetEnabled(bot_.extras().extra_commands || !bans_.empty() || !mutes_.empty());
}

RecordStore& TimedBans::StoreOf(std::string_view file) { return file == kBansFile ? bans_file_ : mutes_file_; }

void TimedBans::Load(TimedActs& acts, std::string_view file) {
  RecordStore& store = StoreOf(file);
  std::vector<Record> records;
  // A file that could not be read whole is never saved over (its unread
  // acts would be lost): what was read is used, the changes live in memory.
  if (store.Load(records) == ReadOutcome::kMissing) return;
  std::size_t unreadable = 0;
  acts = TimedActs::FromRecords(records, &unreadable);
  if (unreadable > 0) {
    bot_.journal().Note(store.name(),
                        Decimal(static_cast<long long>(unreadable)) + " line(s) cannot be read: passed over");
  }
}

void TimedBans::Save(const TimedActs& acts, std::string_view file) {
  StoreOf(file).Save(acts.ToRecords());
  UpdateWatch();
}

// ---- Commands ---------------------------------------------------------------

void TimedBans::Ban(const std::string& argument) {
  Bot& bot = bot_;
  const TimedArgument wanted = SplitTimedArgument(argument, bot.extras().ban_default);
  if (RefuseBadDuration(bot, kBan, wanted)) return;
  if (!CheckRoomOwner(bot, kBan, wanted.fragment)) return;
  if (RefuseBlankFragment(bot, wanted.fragment, kNoStringsFound, kBan)) return;
  const auto name = ResolveMember(bot, wanted.fragment, MemberSource::Room, kNoStringsFound, kBan);
  if (!name) return;
  MemberActions& actions = bot.Get<MemberActions>();
  if (actions.RefuseImmune(*name, kBan) || actions.RefuseOperator(*name, kBan)) return;
  const std::string counter = BanMember(*name, wanted.seconds, std::string(journal::kOwner), ".ban " + argument);
  bot.Announce(PersonLine(*name, "</u><font color=#000001> has been banned for " + DurationText(wanted.seconds) +
                                     " (<b><font color=#666666>" + counter + "<font color=#000001></b>)."));
}

void TimedBans::BanByRule(const std::string& name, std::int64_t seconds, std::string_view why, bool quiet) {
  const std::string counter = BanMember(name, seconds, std::string(bot_.journal().Actor()), std::string(why), quiet);
  if (quiet) return;
  bot_.Announce(PersonLine(name, "</u><font color=#000001> has been banned for " + DurationText(seconds) +
                                     " (<b><font color=#666666>" + counter + "<font color=#000001></b>)."));
}

std::string TimedBans::BanMember(const std::string& name, std::int64_t seconds, const std::string& by,
                                 const std::string& why, bool quiet) {
  Bot& bot = bot_;
  // The end is stored before anything else happens, so a bot cut off in the
  // middle of the eject still lifts the ban.
  TimedAct ban;
  ban.name = name;
  ban.until = bot.UtcNow() + seconds;
  ban.by = by;
  ban.why = why;
  ban.quiet = quiet;
  bans_.Put(ban);
  Save(bans_, kBansFile);
  // Acted on here: the watch, which may step during the eject, does not take
  // him for a newcomer.
  known_.push_back(name);
  bot.journal().RecordAct(kBan, name, "until " + UtcText(ban.until) + " (" + DurationText(seconds) + ")");
  // The ban is remembered whole, its eject with it: an undo lifts it.
  std::string counter = bot.EjectAndCount(name, Undoable::No);
  // Gone now: one who comes back before the watch has seen him gone is a
  // newcomer to it, and caught.
  std::erase(known_, name);
  bot.RememberAct(PastActKind::Ban, name);
  return counter;
}

std::optional<TimedAct> TimedBans::TheOneMatching(const TimedActs& acts, const std::string& fragment,
                                                  std::string_view act, std::string_view kind) {
  Bot& bot = bot_;
  if (RefuseBlankFragment(bot, fragment, kNoStringsFound, act)) return std::nullopt;
  const std::vector<const TimedAct*> found = acts.Matching(fragment);
  if (found.size() != 1) {
    bot.journal().RecordAct(act, fragment, found.empty() ? "refused: no " + std::string(kind) + " matches"
                                                         : "refused: several " + std::string(kind) + "s match");
    bot.Announce(found.empty() ? kNoStringsFound : kTooManyStringsFound);
    return std::nullopt;
  }
  bot.journal().NoteResolved(fragment, found.front()->name);
  return *found.front();
}

void TimedBans::Unban(const std::string& fragment) {
  Bot& bot = bot_;
  const std::optional<TimedAct> found = TheOneMatching(bans_, fragment, kUnban, "ban");
  if (!found) return;
  const TimedAct ban = *found;
  // Refused as ".uneject" is: the ban stays, so that it still ends, or is
  // lifted, once the controls are back.
  if (LiftNeedsOwner(bot, ban)) return bot.RefuseNotRoomOwner(kUnban, ban.name);
  bans_.Remove(ban.name);
  Save(bans_, kBansFile);
  LiftBan(ban, Lift::ByHand);
}

void TimedBans::TellBans() {
  Bot& bot = bot_;
  if (bans_.empty()) {
    bot.Announce(kNoOneBanned);
    return;
  }
  // The bans as they are now: the pauses let the list change meanwhile.
  // A long list (a lockdown that banned every raider) would cost a line per
  // ban and trip the service's send limit: past kMostBanLines lines, the
  // last one tells how many bans are left untold.
  const std::vector<TimedAct> bans = bans_.acts();
  const std::size_t told = bans.size() <= kMostBanLines ? bans.size() : kMostBanLines - 1;
  for (std::size_t i = 0; i < told; ++i) {
    if (i > 0) bot.Pause(0.7);
    const TimedAct& ban = bans[i];
    bot.Announce(PersonLine(ban.name, "</u><font color=#000001> is banned for " + Remaining(ban.until, bot.UtcNow()) +
                                          " more (by " + ban.by + ")."));
  }
  if (told < bans.size()) {
    bot.Pause(0.7);
    bot.Announce("<font color=#666666><u>bans:</u><font color=#000001> and " +
                 Decimal(static_cast<long long>(bans.size() - told)) + " more.");
  }
}

void TimedBans::Mute(const std::string& argument) {
  Bot& bot = bot_;
  const TimedArgument wanted = SplitTimedArgument(argument, bot.extras().mute_default);
  if (RefuseBadDuration(bot, kMute, wanted)) return;
  if (RefuseBlankFragment(bot, wanted.fragment, kNoStringsFound, kMute)) return;
  const auto name = ResolveMember(bot, wanted.fragment, MemberSource::Room, kNoStringsFound, kMute);
  if (!name) return;
  MemberActions& actions = bot.Get<MemberActions>();
  if (actions.RefuseImmune(*name, kMute) || actions.RefuseOperator(*name, kMute)) return;
  MuteMember(*name, wanted.seconds, std::string(journal::kOwner), ".mute " + argument,
             PersonLine(*name, "</u><font color=#000001> has been muted for " + DurationText(wanted.seconds) +
                                   "<i>!</i>"));
}

void TimedBans::MuteMember(const std::string& name, std::int64_t seconds, const std::string& by,
                           const std::string& why, const std::string& line) {
  Bot& bot = bot_;
  // A member the bot has muted already is ignored already: the mute is only
  // made longer or shorter, since another toggle would turn his ignore off.
  const TimedAct* earlier = mutes_.Find(name);
  const bool muted_already = earlier != nullptr && earlier->ignored_by_bot;
  // One the owner or a rule has ignored is left as he is (a toggle would
  // take his ignore off), and his mute's end leaves him ignored.
  const bool ignored = muted_already || bot.IgnoredByBot(name);
  TimedAct mute;
  mute.name = name;
  mute.until = bot.UtcNow() + seconds;
  mute.by = by;
  mute.why = why;
  mute.ignored_by_bot = muted_already || !ignored;
  mutes_.Put(mute);
  Save(mutes_, kMutesFile);
  known_.push_back(name);
  bot.journal().RecordAct(kMute, name, "until " + UtcText(mute.until) + " (" + DurationText(seconds) + ")");
  bot.Announce(line);
  // The mute is remembered whole, its ignore with it: an undo lifts it.
  if (ignored) return bot.RememberAct(PastActKind::Mute, name);
  bot.ToggleIgnore(name, Undoable::No);
  bot.journal().RecordAct(journal::kIgnoreOn, name, "ignore toggled");
  bot.RememberAct(PastActKind::Mute, name);
}

void TimedBans::Unmute(const std::string& fragment) {
  const std::optional<TimedAct> found = TheOneMatching(mutes_, fragment, kUnmute, "mute");
  if (!found) return;
  const TimedAct mute = *found;
  mutes_.Remove(mute.name);
  Save(mutes_, kMutesFile);
  LiftMute(mute, Lift::ByHand);
}

// ---- Acts by hand -------------------------------------------------------------

void TimedBans::ActedByHand(std::string_view act, const std::string& name) {
  const bool permanent = act == journal::ListAct(ListId::PermEject, "add") ||
                         act == journal::ListAct(ListId::PermEject, "remove");
  if ((act == journal::kUneject || permanent) && bans_.Remove(name)) {
    Save(bans_, kBansFile);
    bot_.journal().RecordAct(kUnban, name, "pending end cancelled: " + std::string(act) + " by hand");
  }
  if ((act == journal::kIgnoreOn || act == journal::kIgnoreOff) && mutes_.Remove(name)) {
    Save(mutes_, kMutesFile);
    bot_.journal().RecordAct(kUnmute, name, "pending end cancelled: " + std::string(act) + " by hand");
  }
}

// ---- The watch ----------------------------------------------------------------

void TimedBans::WatchStep() {
  LiftExpired();
  CatchNewcomers();
}

void TimedBans::LiftExpired() {
  const EpochSeconds now = bot_.UtcNow();
  std::vector<TimedAct> bans = bans_.TakeExpired(now);
  if (!bans.empty()) Save(bans_, kBansFile);
  std::vector<TimedAct> mutes = mutes_.TakeExpired(now);
  if (!mutes.empty()) Save(mutes_, kMutesFile);
  // Taken off the lists and saved before any lift is tried: a lift that
  // cannot be carried out is journaled once and never tried again.
  for (const TimedAct& ban : bans) {
    const Journal::Scope scope(bot_.journal(), std::string(kExpiry), "ban until " + UtcText(ban.until));
    LiftBan(ban, Lift::Expired);
  }
  for (const TimedAct& mute : mutes) {
    const Journal::Scope scope(bot_.journal(), std::string(kExpiry), "mute until " + UtcText(mute.until));
    LiftMute(mute, Lift::Expired);
  }
}

std::optional<UndoResult> TimedBans::UndoAct(const PastAct& act) {
  if (act.kind != PastActKind::Ban && act.kind != PastActKind::Mute) return std::nullopt;
  const bool ban = act.kind == PastActKind::Ban;
  TimedActs& acts = ban ? bans_ : mutes_;
  const TimedAct* pending = acts.Find(act.target);
  // Lifted by hand or by its expiry, or cancelled by a later act by hand.
  if (pending == nullptr) return UndoResult{UndoOutcome::UndoneAlready, ban ? "no longer banned" : "no longer muted"};
  const TimedAct lifted = *pending;
  if (ban && LiftNeedsOwner(bot_, lifted)) {
    return UndoResult{UndoOutcome::NotFound, "not room owner, nobody acted on", "not room owner"};
  }
  // Off the list and saved before the lift, as every lift is.
  acts.Remove(lifted.name);
  Save(acts, ban ? kBansFile : kMutesFile);
  return UndoResult{UndoOutcome::Undone, ban ? LiftBan(lifted, Lift::Undone) : LiftMute(lifted, Lift::Undone)};
}

std::string TimedBans::LiftBan(const TimedAct& ban, Lift how) {
  Bot& bot = bot_;
  ChatClient& client = bot.client();
  std::string outcome = "lifted";
  if (HoldsName(bot.lists().Get(ListId::PermEject), ban.name)) {
    // Put on the permanent eject list meanwhile: he stays out.
    outcome += "; kept out: on the permanent eject list";
  } else if (HoldsName(client.EjectedMemberNames(), ban.name)) {
    if (client.IsRoomOwner()) {
      const std::string acted = client.UnejectMember(ban.name);
      outcome += acted.empty() ? "; not in the ejected list" : "; allowed back in";
    } else {
      outcome += "; still in the room's ejected list: not room owner";
    }
  }
  // An undo journals the lift as its own line.
  if (how == Lift::Undone) return outcome;
  bot.journal().RecordAct(kUnban, ban.name, outcome);
  // A rule's quiet ban ends as quietly; the owner's ".unban" is answered.
  if (ban.quiet && how != Lift::ByHand) return outcome;
  bot.Announce(PersonLine(ban.name, how == Lift::ByHand ? "</u><font color=#000001> is no longer banned."
                                                        : "</u><font color=#000001> ban has expired<i>!</i>"));
  return outcome;
}

std::string TimedBans::LiftMute(const TimedAct& mute, Lift how) {
  Bot& bot = bot_;
  if (how != Lift::Undone) {
    bot.Announce(PersonLine(mute.name, how == Lift::ByHand ? "</u><font color=#000001> is no longer muted<i>!</i>"
                                                           : "</u><font color=#000001> mute has expired<i>!</i>"));
  }
  // An undo journals the lift as its own line.
  auto ended = [&](std::string_view act, std::string outcome) {
    if (how != Lift::Undone) bot.journal().RecordAct(act, mute.name, outcome);
    return outcome;
  };
  if (!mute.ignored_by_bot) return ended(kUnmute, "ended; his ignore was not the mute's: left as it is");
  if (!HoldsName(bot.client().RoomMemberNames(), mute.name)) {
    return ended(kUnmute, "ended; not in the room: his ignore is left as it is, not retried");
  }
  bot.ToggleIgnore(mute.name, Undoable::No);
  return ended(journal::kIgnoreOff, "mute ended: ignore toggled");
}

void TimedBans::CatchNewcomers() {
  Bot& bot = bot_;
  ChatClient& client = bot.client();
  const std::vector<std::string> present = client.RoomMemberNames();
  const std::string user = client.UserScreenName();
  std::vector<std::string> newcomers;
  for (const std::string& name : present) {
    if (std::find(known_.begin(), known_.end(), name) == known_.end() && !SameScreenName(name, user)) {
      newcomers.push_back(name);
    }
  }
  known_ = present;
  // A banned member refused for want of the owner's controls is caught
  // once the bot has them again, if he is still here; he is not refused
  // again at every step meanwhile.
  std::erase_if(awaiting_owner_, [&present](const std::string& name) {
    return std::find(present.begin(), present.end(), name) == present.end();
  });
  if (client.IsRoomOwner()) {
    for (const std::string& name : awaiting_owner_) {
      if (std::find(newcomers.begin(), newcomers.end(), name) == newcomers.end()) newcomers.push_back(name);
    }
    awaiting_owner_.clear();
  }
  // Immuned or made an operator since the ban or mute: never acted on.
  const auto protector = [&bot](const std::string& name) {
    List protectors;
    CollectMatches(name, bot.lists().Get(ListId::Immune), protectors);
    if (protectors.empty()) CollectMatches(name, bot.lists().Get(ListId::Operators), protectors);
    return protectors.empty() ? std::string() : protectors.front();
  };
  // The newcomers are caught one by one, each catch with its pauses: one who
  // has left meanwhile is acted on by nobody, and nothing is announced or
  // counted.
  const auto gone = [&client](const std::string& name) { return !HoldsName(client.RoomMemberNames(), name); };
  std::vector<std::string> caught;
  for (const std::string& name : newcomers) {
    if (const TimedAct* ban = bans_.Find(name)) {
      const EpochSeconds until = ban->until;
      const bool quiet = ban->quiet;
      const Journal::Scope scope(bot.journal(), std::string(kBanWatch), "ban until " + UtcText(until));
      if (const std::string spared = protector(name); !spared.empty()) {
        bot.journal().RecordAct(journal::kEject, name, "refused: immune or operator (" + spared + ")");
        continue;
      }
      // Observed, the catch is only journaled; the member stays, and is
      // caught again only once he has left and come back, as an ejected
      // one would be.
      if (bot.extras().observe.bans) {
        bot.journal().RecordAct(journal::kEject, name,
                                client.IsRoomOwner() ? journal::kWouldEject : "would refuse: not room owner");
        continue;
      }
      if (!client.IsRoomOwner()) {
        awaiting_owner_.push_back(name);
        if (quiet) {
          bot.journal().RecordAct(journal::kEject, name, "refused: not room owner");
        } else {
          bot.RefuseNotRoomOwner(journal::kEject, name);
        }
        continue;
      }
      if (gone(name)) {
        bot.journal().RecordAct(journal::kEject, name, "not in the room, nobody acted on");
        continue;
      }
      caught.push_back(name);
      const std::string counter = bot.EjectAndCount(name);
      if (quiet) continue;
      bot.Announce(PersonLine(name, "</u><font color=#000001> is banned for " + Remaining(until, bot.UtcNow()) +
                                        " more (<b><font color=#666666>" + counter + "<font color=#000001></b>)."));
    } else if (const TimedAct* mute = mutes_.Find(name)) {
      TimedAct again = *mute;
      const Journal::Scope scope(bot.journal(), std::string(kMuteWatch), "mute until " + UtcText(again.until));
      // The record may hold him from his entry in a room window before this
      // one: it is brought up to date first (which lets the loop run).
      if (bot.IgnoredByBot(name)) {
        bot.ReviewIgnores();
        const TimedAct* still = mutes_.Find(name);
        if (!still) continue;
        again = *still;
      }
      // Ignored already (by the owner or a rule since he came): left so.
      if (bot.IgnoredByBot(name)) continue;
      if (const std::string spared = protector(name); !spared.empty()) {
        // His ignore went with his entry when he left: the mute's end has
        // none to take off (a toggle would ignore him).
        if (again.ignored_by_bot) {
          again.ignored_by_bot = false;
          mutes_.Put(again);
          Save(mutes_, kMutesFile);
        }
        bot.journal().RecordAct(journal::kIgnoreOn, name, "refused: immune or operator (" + spared + ")");
        continue;
      }
      // Observed, nothing is toggled: the ignore he took along when he left
      // was the bot's last, and his mute's end has nothing to undo.
      if (bot.extras().observe.mutes) {
        if (again.ignored_by_bot) {
          again.ignored_by_bot = false;
          mutes_.Put(again);
          Save(mutes_, kMutesFile);
        }
        bot.journal().RecordAct(journal::kIgnoreOn, name, journal::kWouldIgnore);
        continue;
      }
      if (gone(name)) {
        bot.journal().RecordAct(journal::kIgnoreOn, name, "not in the room, nobody acted on");
        continue;
      }
      again.ignored_by_bot = true;
      mutes_.Put(again);
      Save(mutes_, kMutesFile);
      bot.Announce(PersonLine(name, "</u><font color=#000001> is muted for " + Remaining(again.until, bot.UtcNow()) +
                                        " more<i>!</i>"));
      bot.ToggleIgnore(name);
      bot.journal().RecordAct(journal::kIgnoreOn, name, "ignore toggled");
    }
  }
  // Those ejected here are not known once gone: the people are read again
  // after the acts, so that one who came meanwhile is a newcomer at the next
  // step, and one caught here who is back already is caught again. (Not on
  // the way out of a program that ends in one of the acts' pauses: the read
  // lets the loop run.)
  known_ = client.RoomMemberNames();
  std::erase_if(known_, [&caught](const std::string& name) {
    return std::find(caught.begin(), caught.end(), name) != caught.end();
  });
}

}  // namespace vantors
