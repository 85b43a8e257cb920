// The permanent eject and ignore watchers: a newcomer step that compares the
// room's people list with the one of the previous tick, and a catch step that
// looks the last newcomer up in the permanent list. One algorithm, the two
// watchers' differences kept as data.
#include "enforcement/permanent_watchers.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/text.h"
#include "core/bot.h"
#include "core/journal_acts.h"
#include "core/containing_search.h"

namespace vantors {

namespace {

struct WatcherRules {
  WatcherFormState BotState::*form;
  ListId list;
  bool owner_test;  // the permanent ejector acts only as room owner, silently
  bool eject;       // eject and count, or toggle the ignore
  bool ObserveRules::*observed;  // whether the watcher only records what it would do
  std::string_view actor;        // the journal's words
  std::string_view would;
};

constexpr WatcherRules kPermEject{&BotState::form4, ListId::PermEject, true, true, &ObserveRules::peject, journal::kPermEjector,
                                  journal::kWouldEject};
constexpr WatcherRules kPermIgnore{&BotState::form5, ListId::PermIgnore, false, false, &ObserveRules::pignore, journal::kPermIgnorer,
                                   journal::kWouldIgnore};

const WatcherRules& RulesOf(PermanentWatcher watcher) {
  return watcher == PermanentWatcher::PermEject ? kPermEject : kPermIgnore;
}

void AppendMembers(ChatClient& client, List& list) {
  std::vector<std::string> names = client.RoomMemberNames();
  list.insert(list.end(), std::make_move_iterator(names.begin()), std::make_move_iterator(names.end()));
}

}  // namespace

std::string RoomKey(ClientWindow room) {
  const std::string text = Decimal(static_cast<std::int32_t>(room.value));
  const std::size_t dash = text.find('-');
  if (dash == std::string::npos) return text;
  return dash + 2 <= text.size() ? text.substr(dash + 2) : std::string();
}

std::string RoomKey(Bot& bot) { return RoomKey(bot.client().FindChatRoom()); }

void GiveTurns(Bot& bot, std::size_t turns) {
  for (std::size_t i = 0; i < turns; ++i) bot.loop().Turn();
}

void NewcomerStep(Bot& bot, PermanentWatcher watcher) {
  WatcherFormState& form = bot.state().*RulesOf(watcher).form;
  ChatClient& client = bot.client();
  // In another room window everyone present counts as known.
  if (form.lastRoomKey != RoomKey(bot)) {
    form.lastRoomKey = RoomKey(bot);
    AppendMembers(client, form.List1);
  }
  AppendMembers(client, form.List2);
  // The room key only matters to a template that asks for it.
  const bool template_has_key = ContainsIgnoreCase(form.Text1, "n$");
  for (const std::string& name : form.List2) {
    if (std::find(form.List1.begin(), form.List1.end(), name) != form.List1.end()) continue;
    // A newcomer; a later one in the same tick replaces it.
    // Each replacement gives the loop a turn, so other timers may run here.
    std::size_t replaced = 0;
    std::string value = form.Text1;
    if (template_has_key) {
      value = ReplaceText(value, "n$", RoomKey(bot), &replaced);
      GiveTurns(bot, replaced);
    }
    value = ReplaceText(value, "S$", name, &replaced);
    GiveTurns(bot, replaced);
    form.Label1 = value;
  }
  form.List1.clear();
  form.List2.clear();
  AppendMembers(client, form.List1);
}

void CatchStep(Bot& bot, PermanentWatcher watcher) {
  const WatcherRules& rules = RulesOf(watcher);
  WatcherFormState& form = bot.state().*rules.form;
  ChatClient& client = bot.client();
  if (rules.owner_test && !client.IsRoomOwner()) return;
  const std::string name = form.Label1;
  ContainingSearch& search = form.search;
  search.Prepare(bot.lists().Get(rules.list));
  search.Collect(Lowercase(name), form.List3);
  if (form.List3.size() != 1) return;
  // The entry of the list is acted on, not the name as the room shows it.
  const std::string entry = form.List3.front();
  Journal& journal = bot.journal();
  const Journal::Scope scope(journal, std::string(rules.actor), "entry: " + entry);
  if (bot.extras().observe.*rules.observed) {
    // Observe mode: only the journal hears of the catch; the newcomer is
    // dealt with below as after a real one.
    journal.RecordAct(rules.eject ? journal::kEject : journal::kIgnoreOn, entry, rules.would);
  } else if (rules.eject) {
    const std::string counter = bot.EjectAndCount(entry);
    bot.Announce("<font color=#666666><u>" + entry +
                 "</u><font color=#000001> caught by permi ejector (<b><font color=#666666>" + counter +
                 "<font color=#000001></b>).");
  } else {
    bot.ToggleIgnore(entry);
    journal.RecordAct(journal::kIgnoreOn, entry, "ignore toggled");
    bot.Announce("<font color=#666666><u>" + entry + "</u><font color=#000001> caught by permi ignore");
  }
  form.List3.clear();
  // The eject and the ignore toggle wait, and the newcomer step may run
  // meanwhile: a newcomer it found then is kept for the next catch tick
  // instead of being wiped out with the one just caught.
  if (form.Label1 == name) form.Label1 = "label1";
}

}  // namespace vantors
