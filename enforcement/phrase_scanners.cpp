// The auto-eject and auto-ignore phrase scanners: one algorithm, the two
// scanners' differences kept as data.
#include "enforcement/phrase_scanners.h"

#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "client/line_rules.h"
#include "core/bot.h"
#include "core/journal_acts.h"
#include "core/containing_search.h"
#include "storage/list_file.h"

namespace vantors {

namespace {

struct ScannerRules {
  PhraseFormState BotState::*form;
  ListId list;
  bool owner_test;                 // the auto-ejector acts only as room owner
  // Acts on the writer; answers the name acted on (empty: none found).
  std::string (*act)(Bot&, const std::string& sender);
  bool gate_before_announce;       // close the gate, then announce (or the other way round)
  std::string_view action_word;    // between the writer and the phrase
  std::string_view removed_from;   // the remove menu's line, between the phrase and the count
  bool ObserveRules::*observed;    // whether the rule only records what it would do
  std::string_view actor;          // the journal's words
  std::string_view journal_act;
  std::string_view done;
  std::string_view would;
};

std::string EjectWriter(Bot& bot, const std::string& sender) { return bot.client().EjectMember(sender); }
std::string IgnoreWriter(Bot& bot, const std::string& sender) {
  bot.ToggleIgnore(sender);
  return sender;
}

constexpr ScannerRules kAutoEject{
    &BotState::form2,
    ListId::AutoEject,
    true,
    &EjectWriter,
    true,
    " </u><font color=#000001> auto ejected - <font color=#c0c0c0><u> ",
    "</u><font color=#000001> has been removed from auto ejector  (<b><font color=#c0c0c0>",
    &ObserveRules::aeject,
    journal::kAutoEjector,
    journal::kEject,
    "ejected",
    journal::kWouldEject,
};

constexpr ScannerRules kAutoIgnore{
    &BotState::form3,
    ListId::AutoIgnore,
    false,
    &IgnoreWriter,
    false,
    " </u><font color=#000001> auto ignored - <font color=#c0c0c0><u> ",
    "</u><font color=#000001> has been removed from auto ignore  (<b><font color=#c0c0c0>",
    &ObserveRules::aignore,
    journal::kAutoIgnorer,
    journal::kIgnoreOn,
    "ignore toggled",
    journal::kWouldIgnore,
};

const ScannerRules& RulesOf(PhraseScanner scanner) {
  return scanner == PhraseScanner::AutoEject ? kAutoEject : kAutoIgnore;
}

// What the last collection of a window was made from and what it found, so
// that a tick that reads the same text over the same phrases (nearly every
// tick) does not search again.
constexpr std::size_t kUnknownCount = static_cast<std::size_t>(-1);

struct LastCollection {
  const PhraseFormState* form = nullptr;
  std::string text;
  std::size_t found = kUnknownCount;
};

LastCollection& LastCollectionFor(const PhraseFormState* form) {
  thread_local std::vector<LastCollection> last;
  for (LastCollection& entry : last) {
    if (entry.form == form) return entry;
  }
  if (last.size() == 16) last.erase(last.begin());
  // A fresh entry matches no window's results.
  last.push_back(LastCollection{form, std::string(), kUnknownCount});
  return last.back();
}

// Observe mode: the rule records what it would do, once for a line, and does
// nothing else: no act, no line in the room, no pause of the gate.
void Observe(Bot& bot, const ScannerRules& rules, const std::string& sender, std::string_view outcome) {
  bot.journal().RecordAct(rules.journal_act, sender, outcome);
}

void TriggerOn(Bot& bot, const ScannerRules& rules, const std::string& sender, const std::string& match) {
  ChatClient& client = bot.client();
  const bool observing = bot.extras().observe.*rules.observed;
  const Journal::Scope scope(bot.journal(), std::string(rules.actor), "phrase: " + match);
  if (rules.owner_test && !client.IsRoomOwner()) {
    if (observing) return Observe(bot, rules, sender, "would refuse: not room owner");
    return bot.RefuseNotRoomOwner(rules.journal_act, sender);
  }
  if (observing) return Observe(bot, rules, sender, rules.would);
  const std::string acted = rules.act(bot, sender);
  bot.journal().RecordAct(rules.journal_act, acted.empty() ? sender : acted,
                          acted.empty() ? std::string_view("not in the people list") : rules.done);
  std::string body = "<font color=#c0c0c0><u>" + sender;
  body.append(rules.action_word).append(match).append("<i>!</i>");
  // The auto-ejector closes the gate before its line goes out, the
  // auto-ignorer after it.
  std::optional<GateHold> hold;
  if (rules.gate_before_announce) hold.emplace(bot);
  bot.Announce(body);
  if (!hold) hold.emplace(bot);
  bot.Pause(1);
}

}  // namespace

void CollectPhraseMatches(std::string_view text, const List& phrases, PhraseFormState& form) {
  LastCollection& last = LastCollectionFor(&form);
  if (!AnyEntryAsLongAs(phrases, text)) {
    // No phrase is long enough to contain the text: none is found and the
    // current match stays, whatever the phrases say.
    form.List1.clear();
    last.found = kUnknownCount;
    return;
  }
  ContainingSearch& search = form.search;
  const bool phrases_changed = search.Prepare(phrases);
  // The same text over the same phrases finds the same: the match list and
  // the current match are as the last collection left them, unless something
  // else touched them.
  const bool same_result = form.List1.size() == last.found &&
                           (last.found != 1 || form.Label1 == form.List1.front());
  if (!phrases_changed && same_result && text == last.text) return;
  search.Collect(text, form.List1);
  last.text.assign(text);
  last.found = form.List1.size();
  if (form.List1.size() == 1) form.Label1 = form.List1.front();
}

void CollectLoosePhraseMatches(std::string_view text, const List& phrases, PhraseFormState& form) {
  form.loose.Prepare(phrases);
  form.loose.Collect(text, form.List1);
  if (!form.List1.empty()) form.Label1 = form.List1.front();
}

namespace {

// A loose scanner acts on a line that holds any of its phrases. The bot's own
// lines are left alone: its announcements quote the phrase they caught, and
// acting on them would act on the user, once a second, for ever.
void LooseScannerTick(Bot& bot, const ScannerRules& rules, PhraseFormState& form, const LastLine& last,
                      const ChatLine& line, bool gate_open) {
  CollectLoosePhraseMatches(line.text, bot.lists().Get(rules.list), form);
  if (form.List1.empty() || !gate_open) return;
  if (IsActedOn(last, form.actedLine)) return;
  // A line of the bot's own is dealt with by being left alone.
  form.actedLine = last.id;
  if (SameScreenName(line.sender, bot.client().UserScreenName())) return;
  const std::string match = form.List1.front();
  TriggerOn(bot, rules, Lowercase(line.sender), match);
}

}  // namespace

void PhraseScannerTick(Bot& bot, PhraseScanner scanner) {
  const ScannerRules& rules = RulesOf(scanner);
  PhraseFormState& form = bot.state().*rules.form;
  const bool gate_open = bot.GateOpen();
  // The last line is read once and split once, so the sender always belongs
  // to the text.
  const LastLine last = bot.client().ReadLastLine();
  const ChatLine line = SplitLine(last.text, gate_open);
  if (bot.extras().phrase_match == PhraseMatch::Loose) return LooseScannerTick(bot, rules, form, last, line, gate_open);
  const std::string text = Lowercase(line.text);
  CollectPhraseMatches(text, bot.lists().Get(rules.list), form);
  if (form.Label1 != text) return;
  // While the gate is closed the text reads empty whatever the line says;
  // only a stored empty phrase could equal it, and acting then would act on
  // a line the gate is holding back.
  if (!gate_open) return;
  // A caught line that is still the last one after the catch (the client
  // shows the announcement late) has been dealt with.
  if (IsActedOn(last, form.actedLine)) return;
  form.actedLine = last.id;
  const std::string match = form.Label1;
  TriggerOn(bot, rules, Lowercase(line.sender), match);
}

void RemovePhraseByMenu(Bot& bot, PhraseScanner scanner, int index) {
  const ScannerRules& rules = RulesOf(scanner);
  const BotLists::Change change = bot.lists().Edit(rules.list);
  List& phrases = *change;
  if (index < 0 || static_cast<std::size_t>(index) >= phrases.size()) return;
  const auto at = static_cast<std::size_t>(index);
  const std::string phrase = phrases[at];
  bot.journal().RecordAct(journal::ListAct(rules.list, "remove"), phrase,
                          "removed (" + Decimal(static_cast<long long>(phrases.size())) + " before)");
  std::string body = "<font color=#c0c0c0><u>" + phrase;
  body.append(rules.removed_from).append(Decimal(static_cast<long long>(phrases.size())));
  body.append("</b><font color=#000001>).");
  bot.Announce(body);
  // The selection goes with its entry: if the list changed under the
  // announcement, the entry is removed only where it still stands.
  if (at < phrases.size() && phrases[at] == phrase) {
    std::vector<bool> selected(phrases.size(), false);
    selected[at] = true;
    RemoveSelectedItems(phrases, selected);
  }
  bot.lists().Save(rules.list);
}

}  // namespace vantors
