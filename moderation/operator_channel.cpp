// The operators' own commands: lines of other members, delivered by the
// chat-line source, from a sender who is exactly one operator entry.
#include "moderation/operator_channel.h"

#include <string_view>

#include "base/text.h"
#include "base/wildcard.h"
#include "core/announce.h"
#include "core/bot.h"
#include "core/journal_acts.h"
#include "moderation/matching.h"
#include "moderation/member_actions.h"
#include "moderation/operators.h"

namespace vantors {

namespace {

// A withheld command is refused, and the channel waits before it goes on.
// The journal names the act and the permission it lacked.
void Refuse(Bot& bot, std::string_view line, std::string_view act, const std::string& argument) {
  bot.journal().RecordAct(act, argument, "refused: missing permission " + std::string(act));
  bot.Announce(line);
  bot.Pause(2);
}

bool Withheld(const std::string& caption) { return caption == kWithheld; }

// The text after the command word and its space, lowercased.
std::string TailFrom(const std::string& lowered, std::size_t start) {
  return lowered.size() > start ? lowered.substr(start) : std::string();
}

}  // namespace

bool CheckRoomOwner(Bot& bot, std::string_view act, std::string_view fragment) {
  if (bot.client().IsRoomOwner()) return true;
  bot.journal().RecordAct(act, fragment, "refused: not room owner");
  bot.Announce(PersonLine(bot.state().form1.lblHandle, "</u><font color=#000000>: is not room owner<i>!</i>"));
  return false;
}

void OnChatLine(Bot& bot, const std::string& sender, const std::string& text) {
  Form1State& f1 = bot.state().form1;
  // The sender must be one operator entry exactly, in the same case. A line
  // without a sender belongs to no operator.
  CollectMatches(sender, bot.lists().Get(ListId::Operators), f1.List2);
  f1.Label2 = f1.List2.size() == 1 ? f1.List2.front() : std::string();
  if (f1.Label2.empty() || f1.Label2 != sender) return;
  const Journal::Scope scope(bot.journal(), journal::OperatorActor(sender), text);

  // The four command words compare case-sensitively on the text as typed;
  // deop and unimmune are recognised in any case. Eject and uneject are open
  // to every operator while the user owns the room.
  if (text.starts_with(".eject ")) {
    const std::string fragment = ReplaceAll(text, ".eject ", "");
    if (CheckRoomOwner(bot, journal::kEject, fragment)) EjectByFragment(bot, fragment);
  } else if (text.starts_with(".uneject ")) {
    const std::string fragment = ReplaceAll(text, ".uneject ", "");
    if (CheckRoomOwner(bot, journal::kUneject, fragment)) UnejectByFragment(bot, fragment);
  } else if (text.starts_with(".op ")) {
    const std::string fragment = ReplaceAll(text, ".op ", "");
    if (Withheld(f1.Label9)) return Refuse(bot, kMayNotOp, journal::kOp, fragment);
    OpByFragment(bot, fragment);
  } else if (text.starts_with(".imm ")) {
    const std::string fragment = ReplaceAll(text, ".imm ", "");
    if (Withheld(f1.Label10)) return Refuse(bot, kMayNotImm, journal::kImm, fragment);
    ImmByFragment(bot, fragment);
  } else if (const std::string lowered = Lowercase(text); WildcardMatch(lowered, ".deop *")) {
    if (Withheld(f1.Label11)) return Refuse(bot, kMayNotDeop, journal::kDeop, TailFrom(lowered, 6));
    RemoveByFragment(bot, FragmentList::Operators, TailFrom(lowered, 6));
  } else if (WildcardMatch(lowered, ".unimm *")) {
    if (Withheld(f1.Label12)) return Refuse(bot, kMayNotUnimm, journal::kUnimm, TailFrom(lowered, 7));
    RemoveByFragment(bot, FragmentList::Immune, TailFrom(lowered, 7));
  }
}

}  // namespace vantors
