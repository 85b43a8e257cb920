#include "commands/why_command.h"

#include <algorithm>

#include "base/text.h"
#include "client/line_rules.h"
#include "core/announce.h"
#include "core/bot.h"
#include "core/journal_acts.h"
#include "enforcement/raid_guard.h"

namespace vantors {

namespace {

// The journal's acts that are not done to a member: the program's and the
// room's business, and the lists' changes, whose targets are entries.
constexpr std::string_view kNotOnMembers[] = {
    journal::kStart,       journal::kEnd,         journal::kNote,      journal::kSave,
    journal::kAnnounce,    journal::kLineDropped, journal::kPrivateRoom, journal::kRecoverRoom,
    journal::kLeaveRoom,   journal::kEnterRoom,   journal::kOp,        journal::kDeop,
    journal::kImm,         journal::kUnimm,       "lock",              "unlock",
};

constexpr ListId kLists[] = {ListId::Operators, ListId::Immune,   ListId::AutoEject,
                             ListId::AutoIgnore, ListId::PermEject, ListId::PermIgnore};

// The most names one answer lists when a fragment means several.
constexpr std::size_t kNamesListed = 5;

void Say(Bot& bot, const std::string& rest) {
  bot.Announce("<font color=#666666><u>why:</u><font color=#000001> " + rest);
}

std::string Underlined(std::string_view name) { return "<u>" + EscapeMarkup(name) + "</u>"; }

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "2000-01-01 00:00:06.900" to the second.
std::string_view ToTheSecond(std::string_view time) {
  const std::size_t dot = time.rfind('.');
  return dot == std::string_view::npos ? time : time.substr(0, dot);
}

void AddName(std::vector<std::string>& names, const std::string& name, const std::string& user) {
  if (name.empty() || SameScreenName(name, user)) return;
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

// What ".why" says of the member `name`: his last act, or that there is none.
std::string LastActText(const std::string& name, const std::vector<JournalEntry>& acts, bool journal_on) {
  const auto last = std::find_if(acts.rbegin(), acts.rend(), [&](const JournalEntry& act) { return act.target == name; });
  if (!journal_on) return "the journal is off (JOURNAL=0): no act is recorded";
  if (last == acts.rend()) {
    return "nothing in the journal's last " + Decimal(static_cast<long long>(kWhyLinesRead)) + " lines";
  }
  std::string text = "<b>" + EscapeMarkup(last->act) + "</b>";
  if (!last->outcome.empty()) text += " (" + EscapeMarkup(last->outcome) + ")";
  text += " at " + EscapeMarkup(ToTheSecond(last->time));
  if (!last->actor.empty()) text += " by <b>" + EscapeMarkup(last->actor) + "</b>";
  if (!last->cause.empty()) text += ", from <b>" + EscapeMarkup(last->cause) + "</b>";
  return text;
}

}  // namespace

std::vector<std::string> NamesMeant(std::string_view fragment, const std::vector<std::string>& names) {
  if (fragment.empty()) return {};
  for (const std::string& name : names) {
    if (name == fragment) return {name};
  }
  std::vector<std::string> meant;
  for (const std::string& name : names) {
    if (SameScreenName(name, fragment)) meant.push_back(name);
  }
  if (!meant.empty()) return meant;
  for (const std::string& name : names) {
    if (ContainsIgnoreCase(name, fragment)) meant.push_back(name);
  }
  return meant;
}

bool IsActOnMember(const JournalEntry& entry) {
  if (entry.target.empty()) return false;
  if (std::find(std::begin(kNotOnMembers), std::end(kNotOnMembers), entry.act) != std::end(kNotOnMembers)) return false;
  for (const ListId list : kLists) {
    const std::string_view name = journal::ListName(list);
    if (entry.act.size() > name.size() && entry.act.starts_with(name) && entry.act[name.size()] == ' ') return false;
  }
  // Nothing was done to anyone.
  return !entry.outcome.starts_with("refused") && entry.outcome.find("nobody acted on") == std::string::npos;
}

void CmdWhy(Bot& bot, const std::string& arg) {
  const std::string_view typed = Trim(arg);
  if (typed.empty()) return Say(bot, "whose? <u>.why NAME</u> tells the last act on NAME.");
  // Read first: the people list may let other handlers run.
  const std::vector<std::string> present = bot.client().RoomMemberNames();
  const bool journal_on = bot.journal().Enabled();
  // The acts the journal's last lines hold, oldest first.
  std::vector<JournalEntry> acts;
  if (journal_on) {
    for (const std::string& line : bot.journal().LastLines(kWhyLinesRead)) {
      std::optional<JournalEntry> entry = ParseJournalLine(line);
      if (entry && IsActOnMember(*entry)) acts.push_back(std::move(*entry));
    }
  }
  // Those present and those the journal names: an ejected member is gone.
  const std::string user = bot.client().UserScreenName();
  std::vector<std::string> names;
  for (const std::string& name : present) AddName(names, name, user);
  for (const JournalEntry& act : acts) AddName(names, act.target, user);
  std::string_view fragment = typed;
  std::vector<std::string> meant;
  if (bot.extras().exact_names && fragment.starts_with('=')) {
    // "=name": that screen name, however many others hold it.
    fragment.remove_prefix(1);
    meant = NamesMeant(fragment, names);
    std::erase_if(meant, [&](const std::string& name) { return !SameScreenName(name, fragment); });
  } else {
    meant = NamesMeant(fragment, names);
  }
  if (meant.empty()) {
    return Say(bot, Underlined(typed) + (journal_on ? " is no one here or in the journal<i>!</i>"
                                                    : " is no one here, and the journal is off (JOURNAL=0)<i>!</i>"));
  }
  if (meant.size() > 1) {
    std::string listed;
    for (std::size_t i = 0; i < meant.size() && i < kNamesListed; ++i) listed += (i ? ", " : "") + Underlined(meant[i]);
    if (meant.size() > kNamesListed) listed += ", ...";
    return Say(bot, Underlined(typed) + " is " + Decimal(static_cast<long long>(meant.size())) + " of them (" + listed +
                        "): say which<i>!</i>");
  }
  const std::string& name = meant.front();
  std::string text = Underlined(name) + ": " + LastActText(name, acts, journal_on);
  if (bot.extras().raid.probation > 0) text += "; " + bot.Get<RaidGuard>().ProbationState(name);
  Say(bot, text + ".");
}

}  // namespace vantors
