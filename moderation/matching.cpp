#include "moderation/matching.h"

#include <algorithm>

#include "base/text.h"
#include "client/line_rules.h"
#include "core/bot.h"

namespace vantors {

bool IsListed(const List& list, std::string_view text) {
  if (text.empty()) return false;
  return std::any_of(list.begin(), list.end(), [&](const std::string& entry) { return EqualsIgnoreCase(entry, text); });
}

void CollectMatches(std::string_view fragment, const List& entries, List& matches) {
  matches.clear();
  const std::string needle = Lowercase(fragment);
  for (const std::string& entry : entries) {
    if (Lowercase(entry).find(needle) == std::string::npos) continue;
    if (!IsListed(matches, entry)) matches.push_back(entry);
  }
}

void CollectExactName(std::string_view name, const List& entries, List& matches) {
  matches.clear();
  const auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const std::string& entry) { return SameScreenName(entry, name); });
  if (it != entries.end()) matches.push_back(*it);
}

void RemoveDuplicates(List& list) {
  List kept;
  kept.reserve(list.size());
  for (std::string& entry : list) {
    if (std::find(kept.begin(), kept.end(), entry) == kept.end()) kept.push_back(std::move(entry));
  }
  list = std::move(kept);
}

std::optional<std::string> ResolveMember(Bot& bot, std::string_view fragment, MemberSource source,
                                         std::string_view zero_match_line, std::string_view act) {
  return ResolveAmong(bot,
                      source == MemberSource::Ejected ? bot.client().EjectedMemberNames() : bot.client().RoomMemberNames(),
                      fragment, zero_match_line, act);
}

std::optional<std::string> ResolveAmong(Bot& bot, List members, std::string_view fragment,
                                        std::string_view zero_match_line, std::string_view act) {
  List matches;
  // The client leaves out the user's own entry as it is spelled; an entry
  // that differs from it only in case or spaces is the same screen name to
  // the service, and acting on it would act on the user.
  const std::string user = bot.client().UserScreenName();
  std::erase_if(members, [&](const std::string& name) { return SameScreenName(name, user); });
  if (bot.extras().exact_names && fragment.starts_with('=')) {
    CollectExactName(fragment.substr(1), members, matches);
  } else {
    CollectMatches(fragment, members, matches);
  }
  if (matches.size() >= 2) {
    bot.journal().RecordAct(act, fragment,
                            "refused: too many matches (" + Decimal(static_cast<long long>(matches.size())) + ")");
    bot.Announce(kTooManyStringsFound);
    return std::nullopt;
  }
  if (matches.empty()) {
    bot.journal().RecordAct(act, fragment, "refused: no match");
    bot.Announce(zero_match_line);
    return std::nullopt;
  }
  std::string name = matches.front();
  bot.journal().NoteResolved(fragment, name);
  return name;
}

bool RefuseBlankFragment(Bot& bot, std::string_view fragment, std::string_view zero_match_line, std::string_view act) {
  if (fragment.find_first_not_of(' ') != std::string_view::npos) return false;
  bot.journal().RecordAct(act, "", "refused: no match");
  bot.Announce(zero_match_line);
  return true;
}

}  // namespace vantors
