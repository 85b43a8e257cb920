// The operators' own commands: lines of other members, delivered by the
// chat-line source, from a sender who is exactly one operator entry.
#include "moderation/operator_channel.h"

#include <string_view>

#include "base/text.h"
#include "base/wildcard.h"
#include "core/announce.h"
#include "core/bot.h"
#include "moderation/matching.h"
#include "moderation/member_actions.h"
#include "moderation/operators.h"

namespace vantors {

namespace {

// A withheld command is refused, and the channel waits before it goes on.
void Refuse(Bot& bot, std::string_view line) {
  bot.Announce(line);
  bot.Pause(2);
}

bool Withheld(const std::string& caption) { return caption == kWithheld; }

// The text after the command word and its space, lowercased.
std::string TailFrom(const std::string& lowered, std::size_t start) {
  return lowered.size() > start ? lowered.substr(start) : std::string();
}

}  // namespace

bool CheckRoomOwner(Bot& bot) {
  if (bot.client().IsRoomOwner()) return true;
  bot.Announce(PersonLine(bot.state().form1.lblHandle, "</u><font color=#000000>: is not room owner<i>!</i>"));
  return false;
}

void OnChatLine(Bot& bot, const std::string& sender, const std::string& text) {
  Form1State& f1 = bot.state().form1;
  // The sender must be one operator entry exactly, in the same case. A line
  // without a sender belongs to no operator.
  CollectMatches(sender, f1.List3, f1.List2);
  f1.Label2 = f1.List2.size() == 1 ? f1.List2.front() : std::string();
  if (f1.Label2.empty() || f1.Label2 != sender) return;

  // The four command words compare case-sensitively on the text as typed;
  // deop and unimmune are recognised in any case. Eject and uneject are open
  // to every operator while the user owns the room.
  if (text.starts_with(".eject ")) {
    if (CheckRoomOwner(bot)) EjectByFragment(bot, ReplaceAll(text, ".eject ", ""));
  } else if (text.starts_with(".uneject ")) {
    if (CheckRoomOwner(bot)) UnejectByFragment(bot, ReplaceAll(text, ".uneject ", ""));
  } else if (text.starts_with(".op ")) {
    if (Withheld(f1.Label9)) return Refuse(bot, kMayNotOp);
    OpByFragment(bot, ReplaceAll(text, ".op ", ""));
  } else if (text.starts_with(".imm ")) {
    if (Withheld(f1.Label10)) return Refuse(bot, kMayNotImm);
    ImmByFragment(bot, ReplaceAll(text, ".imm ", ""));
  } else if (const std::string lowered = Lowercase(text); WildcardMatch(lowered, ".deop *")) {
    if (Withheld(f1.Label11)) return Refuse(bot, kMayNotDeop);
    RemoveByFragment(bot, FragmentList::Operators, TailFrom(lowered, 6));
  } else if (WildcardMatch(lowered, ".unimm *")) {
    if (Withheld(f1.Label12)) return Refuse(bot, kMayNotUnimm);
    RemoveByFragment(bot, FragmentList::Immune, TailFrom(lowered, 7));
  }
}

}  // namespace vantors
