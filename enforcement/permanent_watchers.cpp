// The permanent eject and ignore watchers: a newcomer step that compares the
// room's people list with the one of the previous tick, and a catch step that
// looks the last newcomer up in the permanent list. One algorithm, the two
// watchers' differences kept as data.
#include "enforcement/permanent_watchers.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "core/bot.h"
#include "core/journal_acts.h"
#include "enforcement/member_meant.h"

namespace vantors {

struct WatcherRules {
  ListId list;
  bool owner_test;  // the permanent ejector acts only as room owner, silently
  bool eject;       // eject and count, or toggle the ignore
  bool ObserveRules::*observed;  // whether the watcher only records what it would do
  std::string_view actor;        // the journal's words
  std::string_view would;
  std::string_view report_key;   // its row of the state report
};

namespace {

constexpr Micros kStepInterval = 900'000;

// The template of the newcomer value: "S$" (any case) stands for the
// newcomer's name, "n$" for the room key.
constexpr std::string_view kNewcomerTemplate = "s$";

constexpr WatcherRules kPermEject{ListId::PermEject,    true, true, &ObserveRules::peject, journal::kPermEjector,
                                  journal::kWouldEject, "permeject"};
constexpr WatcherRules kPermIgnore{ListId::PermIgnore,    false, false, &ObserveRules::pignore, journal::kPermIgnorer,
                                   journal::kWouldIgnore, "permignore"};

void AppendMembers(ChatClient& client, List& list) {
  std::vector<std::string> names = client.RoomMemberNames();
  list.insert(list.end(), std::make_move_iterator(names.begin()), std::make_move_iterator(names.end()));
}

void GiveTurns(Bot& bot, std::size_t turns) {
  for (std::size_t i = 0; i < turns; ++i) bot.loop().Turn();
}

std::string RoomKeyOf(Bot& bot) { return RoomKey(bot.client().FindChatRoom()); }

}  // namespace

std::string RoomKey(ClientWindow room) {
  const std::string text = Decimal(static_cast<std::int32_t>(room.value));
  const std::size_t dash = text.find('-');
  if (dash == std::string::npos) return text;
  return dash + 2 <= text.size() ? text.substr(dash + 2) : std::string();
}

PermanentWatcher::PermanentWatcher(Bot& bot, const WatcherRules& rules)
    : bot_(bot),
      rules_(rules),
      newcomer_timer_(bot.loop(), std::string(rules.actor) + " newcomer step", kStepInterval, [this] { NewcomerStep(); }),
      catch_timer_(bot.loop(), std::string(rules.actor) + " catch step", kStepInterval, [this] { CatchStep(); }) {}

PermanentEjector::PermanentEjector(Bot& bot) : PermanentWatcher(bot, kPermEject) {}
PermanentIgnorer::PermanentIgnorer(Bot& bot) : PermanentWatcher(bot, kPermIgnore) {}

void PermanentWatcher::SetRunning(bool on) {
  newcomer_timer_.SetEnabled(on);
  catch_timer_.SetEnabled(on);
}

void PermanentWatcher::ReportState(StateRows& rows) const {
  rows.emplace_back(std::string(rules_.report_key), Running() ? "on" : "off");
}

void PermanentWatcher::NewcomerStep() {
  Bot& bot = bot_;
  ChatClient& client = bot.client();
  // In another room window everyone present counts as known.
  if (last_room_key_ != RoomKeyOf(bot)) {
    last_room_key_ = RoomKeyOf(bot);
    AppendMembers(client, known_);
  }
  List present;
  AppendMembers(client, present);
  // The room key only matters to a template that asks for it.
  const bool template_has_key = ContainsIgnoreCase(kNewcomerTemplate, "n$");
  for (const std::string& name : present) {
    if (std::find(known_.begin(), known_.end(), name) != known_.end()) continue;
    // A newcomer; a later one in the same tick replaces it.
    // Each replacement gives the loop a turn, so other timers may run here.
    std::size_t replaced = 0;
    std::string value(kNewcomerTemplate);
    if (template_has_key) {
      value = ReplaceText(value, "n$", RoomKeyOf(bot), &replaced);
      GiveTurns(bot, replaced);
    }
    value = ReplaceText(value, "S$", name, &replaced);
    GiveTurns(bot, replaced);
    newcomer_ = value;
  }
  known_.clear();
  AppendMembers(client, known_);
}

void PermanentWatcher::CatchStep() {
  Bot& bot = bot_;
  const WatcherRules& rules = rules_;
  ChatClient& client = bot.client();
  if (rules.owner_test && !client.IsRoomOwner()) return;
  const std::string name = newcomer_;
  const BotLists& lists = bot.lists();
  const std::uint64_t version = lists.Version(rules.list);
  if (version != search_version_) {
    search_.Make(lists.Get(rules.list));
    search_version_ = version;
  }
  List matches;
  search_.Collect(Lowercase(name), matches);
  if (matches.size() != 1) return;
  // The entry of the list is acted on, not the name as the room shows it.
  const std::string entry = matches.front();
  Journal& journal = bot.journal();
  const Journal::Scope scope(journal, std::string(rules.actor), "entry: " + entry);
  if (bot.extras().observe.*rules.observed) {
    // Observe mode: only the journal hears of the catch; the newcomer is
    // dealt with below as after a real one.
    journal.RecordAct(rules.eject ? journal::kEject : journal::kIgnoreOn, MemberMeant(client, entry).value_or(entry),
                      rules.would);
  } else if (const std::optional<std::string> member = MemberMeant(client, entry); !member) {
    // The member of the entry has left (a newcomer who came and went): the
    // watcher acts on nobody, never on a name that only holds the entry.
    journal.RecordAct(rules.eject ? journal::kEject : journal::kIgnoreOn, entry, "not in the room, nobody acted on");
  } else if (rules.eject) {
    const std::string counter = bot.EjectAndCount(*member);
    bot.AnnounceAct(OneAct(ActKind::PermEject, entry, counter));
  } else if (bot.IgnoreUnlessIgnored(*member, journal::kIgnoreOn, true)) {
    // A member the owner or another rule ignored is left as he is.
    journal.RecordAct(journal::kIgnoreOn, *member, "ignore toggled");
    bot.AnnounceAct(OneAct(ActKind::PermIgnore, entry));
  }
  // The eject and the ignore toggle wait, and the newcomer step may run
  // meanwhile: a newcomer it found then is kept for the next catch tick
  // instead of being wiped out with the one just caught.
  if (newcomer_ == name) newcomer_ = "label1";
}

}  // namespace vantors
