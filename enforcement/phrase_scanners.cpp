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
#include "core/rule_strikes.h"
#include "enforcement/member_meant.h"
#include "enforcement/allowed_phrases.h"
#include "storage/list_file.h"

namespace vantors {

namespace {

constexpr Micros kScanInterval = 10'000;

}  // namespace

struct ScannerRules {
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

namespace {

std::string EjectWriter(Bot& bot, const std::string& sender) { return bot.EjectMember(sender); }
// The journal names the ignored writer as the room shows him.
// The toggle itself was made by the check before the act (see TriggerOn).
std::string IgnoreWriter(Bot&, const std::string& member) { return member; }

constexpr ScannerRules kAutoEject{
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

// Observe mode: the rule records what it would do, once for a line, and does
// nothing else: no act, no line in the room, no pause of the gate.
void Observe(Bot& bot, const ScannerRules& rules, const std::string& sender, std::string_view outcome) {
  bot.journal().RecordAct(rules.journal_act, sender, outcome);
}

}  // namespace

void PhraseCollection::Collect(std::string_view text, const List& phrases, std::uint64_t version) {
  if (version != prepared_version_) {
    search_.Make(phrases);
    prepared_version_ = version;
  }
  search_.Collect(text, found_);
  if (found_.size() == 1) current_ = found_.front();
}

PhraseScanner::PhraseScanner(Bot& bot, const ScannerRules& rules)
    : bot_(bot), rules_(rules), timer_(bot.loop(), std::string(rules.actor), kScanInterval, [this] { Tick(); }) {}

AutoEjector::AutoEjector(Bot& bot) : PhraseScanner(bot, kAutoEject) {}
AutoIgnorer::AutoIgnorer(Bot& bot) : PhraseScanner(bot, kAutoIgnore) {}

void PhraseScanner::ReportState(StateRows& rows) const {
  rows.emplace_back(rules_.list == ListId::AutoEject ? "aeject" : "aignore", Running() ? "on" : "off");
}

void PhraseScanner::TriggerOn(std::string_view shown, const std::string& match, const std::string& cause,
                              bool weak) {
  Bot& bot = bot_;
  // The room's lines name the writer lowercased; the journal names him as
  // the room shows him.
  const std::string sender = Lowercase(shown);
  const std::string named(shown);
  const ScannerRules& rules = rules_;
  const bool observing = weak || bot.extras().observe.*rules.observed;
  const Journal::Scope scope(bot.journal(), std::string(rules.actor), cause);
  if (bot.extras().phrase_action == PhraseAction::Strike) return StrikeWriter(shown, match, observing);
  if (rules.owner_test && !bot.client().IsRoomOwner()) {
    if (observing) return Observe(bot, rules, named, "would refuse: not room owner");
    return bot.RefuseNotRoomOwner(rules.journal_act, named);
  }
  if (observing) return Observe(bot, rules, named, rules.would);
  // The member meant is the writer, or nobody once he has left: then
  // nothing is done or said, and the journal tells whom it did not find.
  const std::optional<std::string> member = MemberMeant(bot.client(), shown);
  if (!member) return bot.journal().RecordAct(rules.journal_act, named, "not in the room, nobody acted on");
  // The auto-ignorer leaves a member the owner or another rule has ignored
  // as he is (a toggle would take his ignore off): the line is dealt with.
  // Its own catch of him again toggles him as every catch does.
  if (rules.list == ListId::AutoIgnore && !bot.IgnoreUnlessIgnored(*member, rules.journal_act, true)) return;
  const std::string acted = rules.act(bot, *member);
  bot.journal().RecordAct(rules.journal_act, acted.empty() ? named : acted,
                          acted.empty() ? std::string_view("not in the people list") : rules.done);
  std::string detail(rules.action_word);
  detail.append(match).append("<i>!</i>");
  const ActKind kind = rules.list == ListId::AutoEject ? ActKind::AutoEject : ActKind::AutoIgnore;
  // The auto-ejector closes the gate before its line goes out, the
  // auto-ignorer after it.
  std::optional<GateHold> hold;
  if (rules.gate_before_announce) hold.emplace(bot);
  bot.AnnounceAct(OneAct(kind, sender, "", detail));
  if (!hold) hold.emplace(bot);
  bot.Pause(1);
}

// PHRASE_ACTION=strike: the writer gets a strike, with the phrase for its
// reason, in place of the act; a strike needs no room of the user's own (what
// it leads to asks for one itself).
void PhraseScanner::StrikeWriter(std::string_view shown, const std::string& match, bool observing) {
  Bot& bot = bot_;
  const std::string named(shown);
  if (observing) return bot.journal().RecordAct(journal::kWarn, named, journal::kWouldWarn);
  // The scanners spare no writer when they act, but a strike leads to an act
  // that spares the user, so his own line gives none.
  if (SameScreenName(shown, bot.client().UserScreenName())) {
    return bot.journal().RecordAct(journal::kWarn, named, "refused: the user");
  }
  const std::optional<std::string> member = MemberMeant(bot.client(), shown);
  if (!member) return bot.journal().RecordAct(journal::kWarn, named, "not in the room, nobody acted on");
  // The gate stays closed a second after the warning, as after an act.
  const GateHold hold(bot);
  if (bot.Get<RuleStrikes>().StrikeByRule(*member, match)) bot.Pause(1);
}

namespace {

const List kNoAllowedPhrases;

}  // namespace

const AllowedPhrases* PhraseScanner::Allowed() {
  if (!allowed_looked_up_) {
    allowed_looked_up_ = true;
    for (const auto& feature : bot_.features()) {
      if (const auto* allowed = dynamic_cast<const AllowedPhrases*>(feature.get())) allowed_ = allowed;
    }
  }
  return allowed_;
}

// A loose scanner acts on a line that holds any of its phrases: on the first
// found as strong evidence, else on the first found as weak evidence, which
// only PHRASE_MATCH=loose-all lets act (otherwise the scanner journals what
// it would do). The bot's own lines are left alone: its announcements quote
// the phrase they caught, and acting on them would act on the user, once a
// second, for ever.
void PhraseScanner::LooseTick(const LastLine& last, std::string_view sender, std::string_view text,
                              bool gate_open) {
  const BotLists& lists = bot_.lists();
  const std::uint64_t version = lists.Version(rules_.list);
  const AllowedPhrases* allowed = Allowed();
  const std::uint64_t allowed_version = allowed == nullptr ? 0 : allowed->version();
  if (version != loose_version_ || allowed_version != loose_allowed_version_) {
    loose_.Prepare(lists.Get(rules_.list), allowed == nullptr ? kNoAllowedPhrases : allowed->items());
    loose_version_ = version;
    loose_allowed_version_ = allowed_version;
  }
  const std::vector<LooseFind>& found = loose_.Find(text);
  if (found.empty() || !gate_open) return;
  if (IsActedOn(last, acted_line_)) return;
  // A line of the bot's own is dealt with by being left alone.
  acted_line_ = last.id;
  // Another rule dealt with the line already (the other scanner, the flood
  // guard): it is not acted on twice.
  if (!bot_.TakeLine(last)) return;
  if (SameScreenName(sender, bot_.client().UserScreenName())) return;
  const LooseFind* pick = &found.front();
  for (const LooseFind& find : found) {
    if (find.evidence == Evidence::Strong) {
      pick = &find;
      break;
    }
  }
  const bool weak = pick->evidence == Evidence::Weak;
  const std::string match = pick->phrase;
  const std::string cause = "phrase: " + match + (weak ? " (weak" : " (strong") + ", folded: " + loose_.folded() + ")";
  TriggerOn(sender, match, cause, weak && bot_.extras().phrase_match != PhraseMatch::LooseAll);
}

void PhraseScanner::Tick() {
  const bool gate_open = bot_.GateOpen();
  // The last line is read once and split once, so the sender always belongs
  // to the text.
  const LastLine last = bot_.client().ReadLastLine();
  const std::uint64_t version = bot_.lists().Version(rules_.list);
  const bool loose = bot_.extras().phrase_match != PhraseMatch::Exact;
  const AllowedPhrases* allowed = loose ? Allowed() : nullptr;
  const std::uint64_t allowed_version = allowed == nullptr ? 0 : allowed->version();
  if (last_look_ && last_look_->line == last.id && last_look_->gate_open == gate_open &&
      last_look_->version == version && last_look_->allowed_version == allowed_version &&
      last_look_->text == last.text) {
    return;
  }
  last_look_ = Look{last.id, last.text, gate_open, version, allowed_version};
  const ChatLine line = SplitLine(last.text, gate_open);
  // A newcomer on probation is matched loosely even in exact mode.
  if (loose || bot_.OnProbation(line.sender)) return LooseTick(last, line.sender, line.text, gate_open);
  const std::string text = Lowercase(line.text);
  exact_.Collect(text, bot_.lists().Get(rules_.list), version);
  if (exact_.current() != text) return;
  // While the gate is closed the text reads empty whatever the line says;
  // only a stored empty phrase could equal it, and acting then would act on
  // a line the gate is holding back.
  if (!gate_open) return;
  // A caught line that is still the last one after the catch (the client
  // shows the announcement late) has been dealt with.
  if (IsActedOn(last, acted_line_)) return;
  acted_line_ = last.id;
  // Another rule dealt with the line already (the other scanner, the flood
  // guard): it is not acted on twice.
  if (!bot_.TakeLine(last)) return;
  const std::string match = *exact_.current();
  TriggerOn(line.sender, match, "phrase: " + match, false);
}

void PhraseScanner::RemovePhraseAt(int index) {
  Bot& bot = bot_;
  const ScannerRules& rules = rules_;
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
