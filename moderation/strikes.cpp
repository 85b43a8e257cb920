#include "moderation/strikes.h"

#include <algorithm>

#include "base/duration.h"
#include "base/text.h"
#include "client/line_rules.h"
#include "core/announce.h"
#include "core/bot.h"
#include "core/journal_acts.h"
#include "moderation/matching.h"
#include "moderation/member_actions.h"
#include "moderation/timed_bans.h"
#include "storage/app_files.h"

namespace vantors {

namespace {

// The journal's word for a look at a member's strikes.
constexpr std::string_view kStrikesQuery = "strikes?";

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Number(long long n) { return Decimal(n); }

// "1 strike", "3 strikes".
std::string StrikeCount(std::size_t count) {
  return Number(static_cast<long long>(count)) + (count == 1 ? " strike" : " strikes");
}

std::string ReasonText(const Strike& strike) { return strike.why.empty() ? "no reason" : strike.why; }

// The journal's cause of the threshold's action: the strikes that led to it.
std::string StrikesCause(const std::vector<Strike>& strikes, std::int64_t window) {
  std::string cause = StrikeCount(strikes.size()) + " within " + DurationText(window) + ":";
  for (std::size_t i = 0; i < strikes.size(); ++i) {
    cause += (i == 0 ? " " : "; ") + ReasonText(strikes[i]) + " (" + strikes[i].by + ")";
  }
  return cause;
}

}  // namespace

Strikes::Strikes(Bot& bot)
    : bot_(bot),
      ledger_(StrikeSettings{}.threshold, StrikeSettings{}.window_seconds),
      file_(bot.journal(), bot.AppPath(kStrikesFile), StrikeLedger::Columns()) {}

void Strikes::Started(const LastLine&) {
  const StrikeSettings& settings = bot_.extras().strikes;
  ledger_ = StrikeLedger(settings.threshold, settings.window_seconds);
  std::vector<Record> records;
  // A file that could not be read whole is never saved over: what was read
  // counts, and the strikes given live in memory.
  if (file_.Load(records) == ReadOutcome::kMissing) return;
  std::size_t unreadable_lines = 0;
  ledger_.LoadRecords(records, &unreadable_lines);
  if (unreadable_lines > 0) {
    bot_.journal().Note(file_.name(),
                        Number(static_cast<long long>(unreadable_lines)) + " line(s) cannot be read: passed over");
  }
  // What faded while the bot was closed goes from the file too.
  const std::uint64_t before = ledger_.version();
  ledger_.Fade(bot_.UtcNow());
  if (ledger_.version() != before) Save();
}

void Strikes::Save() { file_.Save(ledger_.ToRecords()); }

std::vector<std::string> Strikes::Candidates() const {
  std::vector<std::string> names = bot_.client().RoomMemberNames();
  for (const Strike& strike : ledger_.strikes()) {
    const bool known = std::any_of(names.begin(), names.end(),
                                   [&](const std::string& name) { return SameScreenName(name, strike.name); });
    if (!known) names.push_back(strike.name);
  }
  return names;
}

// ---- Commands ---------------------------------------------------------------

void Strikes::Warn(const std::string& argument) {
  Bot& bot = bot_;
  const std::string_view text = Trim(argument);
  const std::size_t space = text.find(' ');
  const std::string fragment(text.substr(0, space));
  const std::string reason(space == std::string_view::npos ? std::string_view() : Trim(text.substr(space)));
  if (RefuseBlankFragment(bot, fragment, kNoStringsFound, journal::kWarn)) return;
  const auto name = ResolveMember(bot, fragment, MemberSource::Room, kNoStringsFound, journal::kWarn);
  if (!name) return;
  MemberActions& actions = bot.Get<MemberActions>();
  if (actions.RefuseImmune(*name, journal::kWarn) || actions.RefuseOperator(*name, journal::kWarn)) return;
  Give(*name, reason);
}

void Strikes::TellStrikes(const std::string& fragment) {
  Bot& bot = bot_;
  if (RefuseBlankFragment(bot, fragment, kNoStringsFound, kStrikesQuery)) return;
  const auto name = ResolveAmong(bot, Candidates(), Trim(fragment), kNoStringsFound, kStrikesQuery);
  if (!name) return;
  const std::vector<Strike> strikes = ledger_.Of(*name, bot.UtcNow());
  if (strikes.empty()) {
    bot.Announce(PersonLine(*name, "</u><font color=#000001> has no strikes."));
    return;
  }
  std::string reasons;
  for (const Strike& strike : strikes) reasons += (reasons.empty() ? "" : "; ") + ReasonText(strike);
  bot.Announce(PersonLine(*name, "</u><font color=#000001> has " + Number(static_cast<long long>(strikes.size())) +
                                     " of " + Number(ledger_.threshold()) + " strikes: " + reasons + "."));
}

void Strikes::Pardon(const std::string& fragment) {
  Bot& bot = bot_;
  if (RefuseBlankFragment(bot, fragment, kNoStringsFound, journal::kPardon)) return;
  const auto name = ResolveAmong(bot, Candidates(), Trim(fragment), kNoStringsFound, journal::kPardon);
  if (!name) return;
  const int live = ledger_.Count(*name, bot.UtcNow());
  // Faded strikes go as well: none of his is left in the file.
  if (ledger_.Pardon(*name) > 0) Save();
  if (live == 0) {
    bot.journal().RecordAct(journal::kPardon, *name, "no strikes");
    bot.Announce(PersonLine(*name, "</u><font color=#000001> has no strikes."));
    return;
  }
  bot.journal().RecordAct(journal::kPardon, *name, "cleared " + Number(live) + " strike(s)");
  bot.Announce(PersonLine(*name, "</u><font color=#000001> has been pardoned (" + Number(live) +
                                     (live == 1 ? " strike" : " strikes") + " cleared)."));
}

bool Strikes::TakeBackLast(const std::string& name) {
  if (!ledger_.TakeBackLast(name)) return false;
  Save();
  return true;
}

std::optional<UndoResult> Strikes::UndoAct(const PastAct& act) {
  if (act.kind != PastActKind::Strike) return std::nullopt;
  // Pardoned, faded, or cleared by the threshold's action since.
  if (!TakeBackLast(act.target)) return UndoResult{UndoOutcome::UndoneAlready, "no strike of his is left"};
  return UndoResult{UndoOutcome::Undone, "strike taken back (" + Number(ledger_.Count(act.target, bot_.UtcNow())) + " of " +
                                             Number(ledger_.threshold()) + ")"};
}

// ---- Strikes given ------------------------------------------------------------

bool Strikes::StrikeByRule(const std::string& member, const std::string& reason) {
  Bot& bot = bot_;
  // The rules' own protections are not the eject's: they spare nobody when
  // they act, but a strike leads to an act the owner's commands refuse for
  // these members, so they are never struck (quietly: the rule acts often).
  if (SameScreenName(member, bot.client().UserScreenName())) {
    bot.journal().RecordAct(journal::kWarn, member, "refused: the user");
    return false;
  }
  List protectors;
  CollectMatches(member, bot.lists().Get(ListId::Immune), protectors);
  if (!protectors.empty()) {
    bot.journal().RecordAct(journal::kWarn, member, "refused: immune (" + protectors.front() + ")");
    return false;
  }
  CollectMatches(member, bot.lists().Get(ListId::Operators), protectors);
  if (!protectors.empty()) {
    bot.journal().RecordAct(journal::kWarn, member, "refused: operator (" + protectors.front() + ")");
    return false;
  }
  Give(member, reason);
  return true;
}

void Strikes::Give(const std::string& name, const std::string& reason) {
  Bot& bot = bot_;
  const int count = ledger_.Add({name, bot.UtcNow(), std::string(bot.journal().Actor()), reason});
  Save();
  // Before the threshold's act, which is remembered on its own.
  bot.RememberAct(PastActKind::Strike, name);
  const std::string of = Number(count) + " of " + Number(ledger_.threshold());
  bot.journal().RecordAct(journal::kWarn, name, "strike " + of);
  bot.Announce(PersonLine(name, "</u><font color=#000001> has been warned (" + of + ")" +
                                    (reason.empty() ? std::string() : ": " + reason)));
  if (count >= ledger_.threshold()) TakeAction(name);
}

void Strikes::TakeAction(const std::string& name) {
  Bot& bot = bot_;
  const StrikeSettings& settings = bot.extras().strikes;
  const std::vector<Strike> strikes = ledger_.Of(name, bot.UtcNow());
  const std::string cause = StrikesCause(strikes, ledger_.window());
  const Journal::Scope scope(bot.journal(), std::string(journal::kStrikes), cause);
  const std::string after = " after " + StrikeCount(strikes.size());
  if (settings.action != StrikeAction::Mute && !bot.client().IsRoomOwner()) {
    // His strikes stay: the next one tries again.
    return bot.RefuseNotRoomOwner(settings.action == StrikeAction::Ban ? "ban" : journal::kEject, name);
  }
  // His count starts again from here: cleared before the act, whose pauses
  // let other rules strike him meanwhile.
  ledger_.Pardon(name);
  Save();
  const std::string duration = DurationText(settings.action_seconds);
  switch (settings.action) {
    case StrikeAction::Eject: {
      const std::string counter = bot.EjectAndCount(name);
      bot.Announce(PersonLine(name, "</u><font color=#000001> has been ejected" + after + " (<b><font color=#666666>" +
                                        counter + "<font color=#000001></b>)."));
      return;
    }
    case StrikeAction::Ban: {
      const std::string counter =
          bot.Get<TimedBans>().BanMember(name, settings.action_seconds, std::string(journal::kStrikes), cause);
      bot.Announce(PersonLine(name, "</u><font color=#000001> has been banned for " + duration + after +
                                        " (<b><font color=#666666>" + counter + "<font color=#000001></b>)."));
      return;
    }
    case StrikeAction::Mute:
      bot.Get<TimedBans>().MuteMember(
          name, settings.action_seconds, std::string(journal::kStrikes), cause,
          PersonLine(name, "</u><font color=#000001> has been muted for " + duration + after + "<i>!</i>"));
      return;
  }
}

}  // namespace vantors
