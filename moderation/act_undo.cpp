#include "moderation/act_undo.h"

#include <algorithm>
#include <vector>

#include "base/text.h"
#include "client/line_rules.h"
#include "core/announce.h"
#include "core/bot.h"
#include "core/journal_acts.h"

namespace vantors {

namespace {

constexpr std::string_view kUndo = "undo";
constexpr std::string_view kNothingToUndo = "<font color=#666666><u>undo:</u><font color=#000001> nothing to undo.";

constexpr ListId kLists[] = {ListId::Operators, ListId::Immune,    ListId::AutoEject,
                             ListId::AutoIgnore, ListId::PermEject, ListId::PermIgnore};

std::string Named(std::string_view name) { return "<font color=#666666><u>" + std::string(name) + "</u><font color=#000001>"; }

// The list an entry was added to, as the room calls it.
std::string ListWords(std::string_view list) {
  if (list == journal::ListName(ListId::Operators)) return "operator list";
  if (list == journal::ListName(ListId::Immune)) return "immune list";
  if (list == journal::ListName(ListId::AutoEject)) return "auto eject phrases";
  if (list == journal::ListName(ListId::AutoIgnore)) return "auto ignore phrases";
  if (list == journal::ListName(ListId::PermEject)) return "permi eject list";
  if (list == journal::ListName(ListId::PermIgnore)) return "permi ignore list";
  // The allow list's own name (AllowedPhrases::kListName, a layer away).
  if (list == "allow") return "allowed phrases";
  return std::string(list) + " list";
}

// What the act was, as the room is told: "the eject of <u>Bob</u> (by
// flood guard)".
std::string ActWords(const PastAct& act) {
  std::string what;
  switch (act.kind) {
    case PastActKind::Eject: what = "the eject of " + Named(act.target); break;
    case PastActKind::Ignore: what = "the ignore of " + Named(act.target); break;
    case PastActKind::Ban: what = "the ban of " + Named(act.target); break;
    case PastActKind::Mute: what = "the mute of " + Named(act.target); break;
    case PastActKind::Strike: what = "the strike of " + Named(act.target); break;
    case PastActKind::ListAdd: what = "the adding of " + Named(act.target) + " to the " + ListWords(act.list); break;
  }
  return what + " (by " + act.actor + ")";
}

// Why nothing could be done, as the room is told.
std::string_view NotFoundWords(const PastAct& act) {
  switch (act.kind) {
    case PastActKind::Eject: return "he is not in the ejected list";
    case PastActKind::Ignore: return "he is not in the room";
    default: return "it is not there";
  }
}

// The entry of `entries` meant by `name`: the one spelled as it, else the
// one entry equal to it ignoring case and spaces (never one of several
// such twins, never the user's own entry).
std::optional<std::string> EntryMeant(const std::vector<std::string>& entries, const std::string& name,
                                      const std::string& user) {
  if (std::find(entries.begin(), entries.end(), name) != entries.end()) return name;
  std::optional<std::string> meant;
  for (const std::string& entry : entries) {
    if (!SameScreenName(entry, name) || SameScreenName(entry, user)) continue;
    if (meant) return std::nullopt;
    meant = entry;
  }
  return meant;
}

}  // namespace

void ActUndo::UndoLast() {
  Bot& bot = bot_;
  // Read before the reversal pauses, in which other handlers run.
  const std::string actor(bot.journal().Actor());
  const std::optional<PastAct> act = bot.history().TakeLast(bot.UtcNow());
  if (!act) {
    bot.journal().Record(kUndo, "", actor, "",
                         "nothing to undo in the last " + Decimal(ActHistory::kReach / 60) + " minutes");
    bot.Announce(kNothingToUndo);
    return;
  }
  UndoResult result{UndoOutcome::NotFound, "nothing here undoes it"};
  for (const auto& feature : bot.features()) {
    if (std::optional<UndoResult> done = feature->UndoAct(*act)) {
      result = std::move(*done);
      break;
    }
  }
  const std::string cause = PastActName(*act) + " by " + act->actor + " at " + UtcText(act->at);
  bot.journal().Record(kUndo, act->target, actor, cause, result.detail);
  std::string line = "<font color=#666666><u>undo:</u><font color=#000001> " + ActWords(*act);
  switch (result.outcome) {
    case UndoOutcome::Undone: line += " is undone<i>!</i>"; break;
    case UndoOutcome::UndoneAlready: line += " was undone already."; break;
    case UndoOutcome::NotFound:
      line += " cannot be undone: " + (result.said.empty() ? std::string(NotFoundWords(*act)) : result.said) + ".";
      break;
  }
  bot.Announce(line);
}

void ActUndo::ActedByHand(std::string_view act, const std::string& name) {
  if (act == journal::kUneject) bot_.history().MarkReversed(PastActKind::Eject, name);
  if (act == journal::kIgnoreOff) bot_.history().MarkReversed(PastActKind::Ignore, name);
}

std::optional<UndoResult> ActUndo::UndoAct(const PastAct& act) {
  switch (act.kind) {
    case PastActKind::Eject: return UndoEject(act);
    case PastActKind::Ignore: return UndoIgnore(act);
    case PastActKind::ListAdd: return UndoListAdd(act);
    default: return std::nullopt;
  }
}

UndoResult ActUndo::UndoEject(const PastAct& act) {
  Bot& bot = bot_;
  if (act.reversed) return {UndoOutcome::UndoneAlready, "let back in already"};
  ChatClient& client = bot.client();
  // A member who has come back in since is still in the ejected list: he is
  // let back in all the same, which leaves him where he is.
  const std::optional<std::string> entry = EntryMeant(client.EjectedMemberNames(), act.target, client.UserScreenName());
  if (!entry) return {UndoOutcome::NotFound, "not in the ejected list, nobody acted on"};
  // Only the room owner's controls let a member back in.
  if (!client.IsRoomOwner()) return {UndoOutcome::NotFound, "not room owner, nobody acted on", "not room owner"};
  // As ".uneject" does: a pending ban on him ends.
  bot.TellActByHand(journal::kUneject, *entry);
  const std::string acted = client.UnejectMember(*entry);
  if (acted.empty()) return {UndoOutcome::NotFound, "not in the ejected list, nobody acted on"};
  return {UndoOutcome::Undone, "allowed back in"};
}

UndoResult ActUndo::UndoIgnore(const PastAct& act) {
  Bot& bot = bot_;
  if (act.reversed) return {UndoOutcome::UndoneAlready, "unignored already"};
  ChatClient& client = bot.client();
  const std::optional<std::string> member = EntryMeant(client.RoomMemberNames(), act.target, client.UserScreenName());
  if (!member) return {UndoOutcome::NotFound, "not in the room, nobody acted on"};
  // Toggled off since (a mute's end): another toggle would ignore him again.
  if (!bot.IgnoredByBot(*member)) return {UndoOutcome::UndoneAlready, "no longer ignored by the bot"};
  // As ".unx" does: a pending mute on him ends.
  bot.TellActByHand(journal::kIgnoreOff, *member);
  bot.ToggleIgnore(*member, Undoable::No);
  return {UndoOutcome::Undone, "ignore toggled"};
}

std::optional<UndoResult> ActUndo::UndoListAdd(const PastAct& act) {
  Bot& bot = bot_;
  for (const ListId id : kLists) {
    if (journal::ListName(id) != act.list) continue;
    {
      const BotLists::Change change = bot.lists().Edit(id);
      List& entries = *change;
      const auto last = std::find(entries.rbegin(), entries.rend(), act.target);
      if (last == entries.rend()) return UndoResult{UndoOutcome::UndoneAlready, "no longer in the list"};
      entries.erase(std::next(last).base());
    }
    bot.lists().Save(id);
    bot.TellActByHand(journal::ListAct(id, "remove"), act.target);
    return UndoResult{UndoOutcome::Undone,
                      "removed (" + Decimal(static_cast<long long>(bot.lists().Get(id).size())) + " left)"};
  }
  return std::nullopt;
}

}  // namespace vantors
