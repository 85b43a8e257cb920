#include "commands/raid_commands.h"

#include <optional>
#include <string_view>

#include "base/duration.h"
#include "base/text.h"
#include "core/announce.h"
#include "core/bot.h"
#include "enforcement/raid_guard.h"
#include "moderation/matching.h"
#include "moderation/operator_channel.h"

namespace vantors {

namespace {

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void Say(Bot& bot, std::string_view word, const std::string& rest) {
  bot.Announce("<font color=#666666><u>" + std::string(word) + "</u><font color=#000001>: " + rest);
}

void NoDuration(Bot& bot, std::string_view text) {
  Say(bot, "lockdown", "<u>" + std::string(text) + "</u> is no duration<i>!</i> (90s, 10m, 2h, 1d)");
}

}  // namespace

void CmdLock(Bot& bot, const std::string& arg) {
  const std::string_view text = Trim(arg);
  std::optional<std::int64_t> seconds;
  if (!text.empty()) {
    seconds = ParseDuration(text);
    if (!seconds) return NoDuration(bot, text);
  }
  bot.Get<RaidGuard>().LockByHand(seconds);
}

void CmdUnlock(Bot& bot, const std::string&) {
  if (!bot.Get<RaidGuard>().Unlock()) Say(bot, "lockdown", "the room is not locked<i>!</i>");
}

void CmdLockQuery(Bot& bot, const std::string&) { Say(bot, "lockdown", bot.Get<RaidGuard>().LockState() + "."); }

// ".purge 2m" or ".purge 2m buy now": the phrase is the rest of the line.
void CmdPurge(Bot& bot, const std::string& arg) {
  const std::string_view text = Trim(arg);
  const std::size_t space = text.find(' ');
  const std::string_view span = text.substr(0, space);
  const std::string_view phrase = space == std::string_view::npos ? std::string_view() : Trim(text.substr(space));
  const std::optional<std::int64_t> seconds = ParseDuration(span);
  if (!seconds) return NoDuration(bot, span);
  // Refused as ".eject" is without the owner's controls, rather than
  // answered with "0 ejected" as though no newcomer had come.
  if (!CheckRoomOwner(bot, "purge", text)) return;
  const int ejected = bot.Get<RaidGuard>().Purge(*seconds, phrase);
  std::string line = "<u>" + Decimal(ejected) + "</u> " + (ejected == 1 ? "newcomer" : "newcomers") +
                     " of the last " + DurationText(*seconds);
  if (!phrase.empty()) line += " who said <u>" + std::string(phrase) + "</u>";
  Say(bot, "purged", line + " ejected.");
}

void CmdTrust(Bot& bot, const std::string& arg) {
  if (RefuseBlankFragment(bot, arg, kNoStringsFound, "trust")) return;
  const std::string fragment(Trim(arg));
  RaidGuard& guard = bot.Get<RaidGuard>();
  const std::optional<std::string> name = guard.Newcomer(fragment);
  if (!name || !guard.Trust(*name)) {
    return Say(bot, "probation", "<u>" + EscapeMarkup(name ? *name : fragment) + "</u> is not on probation<i>!</i>");
  }
  Say(bot, "probation", "<u>" + EscapeMarkup(*name) + "</u> is trusted.");
}

void CmdTrustQuery(Bot& bot, const std::string& arg) {
  if (RefuseBlankFragment(bot, arg, kNoStringsFound, "trust?")) return;
  const std::string fragment(Trim(arg));
  RaidGuard& guard = bot.Get<RaidGuard>();
  const std::optional<std::string> name = guard.Newcomer(fragment);
  if (!name) {
    return Say(bot, "probation", "<u>" + EscapeMarkup(fragment) + "</u> is not a newcomer the bot has seen<i>!</i>");
  }
  Say(bot, "probation", "<u>" + EscapeMarkup(*name) + "</u> " + guard.ProbationState(*name) + ".");
}

}  // namespace vantors
