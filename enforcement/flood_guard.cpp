#include "enforcement/flood_guard.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

#include "base/text.h"
#include "client/line_rules.h"
#include "core/bot.h"
#include "core/journal_acts.h"
#include "core/rule_strikes.h"
#include "enforcement/member_meant.h"

namespace vantors {

namespace {

FloodLimits LimitsOf(const FloodSettings& settings) {
  const bool by_lines = settings.lines > 0 && settings.seconds > 0;
  return FloodLimits{by_lines ? settings.lines : 0, by_lines ? SecondsToMicros(settings.seconds) : 0,
                     settings.repeat};
}

std::string SecondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", seconds);
  std::string out(text);
  // "10.000" reads "10", "2.500" reads "2.5".
  while (out.back() == '0') out.pop_back();
  if (out.back() == '.') out.pop_back();
  return out;
}

// What tripped the guard, for the journal: "6 lines in 0.5 s (limit 5 in 10 s)".
std::string Figures(const FloodTrip& trip, const FloodSettings& settings) {
  if (trip.kind == FloodTrip::Kind::Repeats) {
    return "the same line " + Decimal(trip.count) + " times in a row (limit " + Decimal(settings.repeat) + ")";
  }
  return Decimal(trip.count) + " lines in " + SecondsText(static_cast<double>(trip.span) / 1e6) + " s (limit " +
         Decimal(settings.lines) + " in " + SecondsText(settings.seconds) + " s)";
}

// The owner (the user's own screen name), operators and immune members, the
// last two as the eject's checks count them: an entry that holds the name.
bool Spared(Bot& bot, const std::string& sender) {
  if (SameScreenName(sender, bot.client().UserScreenName())) return true;
  const auto holds = [&](const List& list) {
    return std::any_of(list.begin(), list.end(), [&](const std::string& entry) {
      return SameScreenName(entry, sender) || ContainsIgnoreCase(entry, sender);
    });
  };
  return holds(bot.lists().Get(ListId::Operators)) || holds(bot.lists().Get(ListId::Immune));
}

// A member who is no longer in the room (he left right after his burst) is
// acted on by nobody: nothing is announced or counted, the journal says so.
std::optional<std::string> Present(Bot& bot, std::string_view act, const std::string& sender) {
  std::optional<std::string> meant = MemberMeant(bot.client(), sender);
  if (!meant) bot.journal().RecordAct(act, sender, "not in the room, nobody acted on");
  return meant;
}

// The gate is closed from the act's start until a second after its line
// went out, so no other rule takes the flooder's last line up meanwhile.
void Eject(Bot& bot, const std::string& sender) {
  if (!bot.client().IsRoomOwner()) return bot.RefuseNotRoomOwner(journal::kEject, sender);
  const std::optional<std::string> member = Present(bot, journal::kEject, sender);
  if (!member) return;
  const GateHold hold(bot);
  const std::string counter = bot.EjectAndCount(*member);
  bot.AnnounceAct(OneAct(ActKind::FloodEject, sender, counter));
  bot.Pause(1);
}

// A member the bot or the owner has ignored already is left as he is: the
// toggle would take his ignore off.
void Ignore(Bot& bot, const std::string& sender) {
  const std::optional<std::string> member = Present(bot, journal::kIgnoreOn, sender);
  if (!member) return;
  const GateHold hold(bot);
  if (!bot.IgnoreUnlessIgnored(*member, journal::kIgnoreOn, false)) return;
  bot.journal().RecordAct(journal::kIgnoreOn, *member, "ignore toggled");
  bot.AnnounceAct(OneAct(ActKind::FloodIgnore, sender));
  bot.Pause(1);
}

// FLOOD_ACTION=strike: a strike in place of the act; the gate is held as
// for one.
void Strike(Bot& bot, const std::string& sender) {
  const std::optional<std::string> member = Present(bot, journal::kWarn, sender);
  if (!member) return;
  const GateHold hold(bot);
  if (bot.Get<RuleStrikes>().StrikeByRule(*member, "flooding")) bot.Pause(1);
}

// The journal's act and what an observed guard would do, by its action.
std::string_view ActOf(FloodAction action) {
  switch (action) {
    case FloodAction::Ignore: return journal::kIgnoreOn;
    case FloodAction::Strike: return journal::kWarn;
    case FloodAction::Eject: break;
  }
  return journal::kEject;
}

std::string_view WouldOf(FloodAction action) {
  switch (action) {
    case FloodAction::Ignore: return journal::kWouldIgnore;
    case FloodAction::Strike: return journal::kWouldWarn;
    case FloodAction::Eject: break;
  }
  return journal::kWouldEject;
}

// While the act pauses, more of the member's lines come in; they find the
// member busy.
class BusyWhileActing {
 public:
  BusyWhileActing(FloodCounter& counter, const std::string& sender) : counter_(counter), sender_(sender) {
    counter_.SetBusy(sender_, true);
  }
  ~BusyWhileActing() { counter_.SetBusy(sender_, false); }
  BusyWhileActing(const BusyWhileActing&) = delete;
  BusyWhileActing& operator=(const BusyWhileActing&) = delete;

 private:
  FloodCounter& counter_;
  const std::string& sender_;
};

}  // namespace

FloodGuard::FloodGuard(Bot& bot) : bot_(bot) {}

void FloodGuard::HearLine(const std::string& sender, const std::string& text) {
  Bot& bot = bot_;
  if (!bot.extras().flood.On() || sender.empty()) return;
  FloodSettings settings = bot.extras().flood;
  if (bot.OnProbation(sender)) {
    // A newcomer on probation gets half the limits.
    if (settings.lines > 0) settings.lines = std::max(1, settings.lines / 2);
    if (settings.repeat >= 2) settings.repeat = std::max(2, settings.repeat / 2);
  }
  FloodCounter& counter = counter_;
  // Counted by when the line was said: a line the bot gets to late, while it
  // was acting on others, still counts within its burst.
  const auto trip = counter.Count(LimitsOf(settings), sender, text, bot.chat_lines().SaidAt());
  if (!trip || counter.Busy(sender) || Spared(bot, sender)) return;
  // An ignored flooder is not heard by the user; the guard has nothing
  // more to do about him.
  if (settings.action == FloodAction::Ignore) {
    const std::optional<std::string> member = MemberMeant(bot.client(), sender);
    if (member && bot.IgnoredByBot(*member)) return;
  }
  // The line that tripped the guard, while it is the transcript's last, is
  // the one the phrase scanners would read: the guard deals with it, and
  // leaves it alone when one of them did already.
  const LastLine last = bot.client().ReadLastLine();
  const ChatLine shown = SplitLine(last.text, true);
  if (shown.sender == sender && shown.text == text && !bot.TakeLine(last)) return;
  const Journal::Scope scope(bot.journal(), std::string(journal::kFloodGuard), "flood: " + Figures(*trip, settings));
  if (bot.extras().observe.flood) {
    // What is observed stands for the act: an ejected member says nothing
    // more unless the owner lets him back in, an ignored one is not heard,
    // so the guard notes him once, as it would act once.
    if (counter.WasObserved(sender)) return;
    // Acting, the guard acts on nobody when the sender is not in the room
    // (he left right after his burst, or was never there): observing, it
    // notes no act either.
    // Finding him lets more of his lines in; they find him busy.
    const BusyWhileActing busy(counter, sender);
    if (!Present(bot, ActOf(settings.action), sender)) return;
    counter.MarkObserved(sender);
    bot.journal().RecordAct(ActOf(settings.action), sender, WouldOf(settings.action));
    return;
  }
  const BusyWhileActing busy(counter, sender);
  switch (settings.action) {
    case FloodAction::Eject: return Eject(bot, sender);
    case FloodAction::Ignore: return Ignore(bot, sender);
    case FloodAction::Strike: return Strike(bot, sender);
  }
}

}  // namespace vantors
