#pragma once
// The moderation routines: one member by partial name, the operator and
// immune lists, and the operators' own command channel.
#include <string>
#include <vector>

#include "core/bot_state.h"

namespace vantors {

class Bot;

void EjectByFragment(Bot& bot, const std::string& fragment);
// The two protections of an eject, in their order: a member whose name is
// part of one immune entry is refused, then one whose name is part of one
// operator entry; only then is the member ejected and counted.
void EjectUnlessImmune(Bot& bot, const std::string& target);
void EjectUnlessOperator(Bot& bot, const std::string& target);
void UnejectByFragment(Bot& bot, const std::string& fragment);
void IgnoreByFragment(Bot& bot, const std::string& fragment);
void UnignoreByFragment(Bot& bot, const std::string& fragment);
void SendTaunt(Bot& bot, const std::string& name);

void OpByFragment(Bot& bot, const std::string& fragment);
void ImmByFragment(Bot& bot, const std::string& fragment);

// Which list a removal by fragment works on, with its line and file.
enum class FragmentList { Operators, Immune, PermIgnore, PermEject };
void RemoveByFragment(Bot& bot, FragmentList list, const std::string& search);

// The "&remove" items of the operator and immune lists' pop-up menus.
void RemoveOperatorByMenu(Bot& bot, int index);
void RemoveImmuneByMenu(Bot& bot, int index);

// Eject and uneject work only while the user owns the room: true when the
// user does; otherwise the refusal naming the owner's handle is announced.
bool CheckRoomOwner(Bot& bot);

// One line delivered by the chat-line source.
void OnChatLine(Bot& bot, const std::string& sender, const std::string& text);

}  // namespace vantors
