#pragma once
// The operators' own command channel, and the room-owner check it shares
// with the owner's eject commands.
#include <string>
#include <string_view>

namespace vantors {

class Bot;

// Eject and uneject work only while the user owns the room: true when the
// user does; otherwise the refusal naming the owner's handle is announced,
// and journaled as a refusal of `act` on `fragment`.
bool CheckRoomOwner(Bot& bot, std::string_view act, std::string_view fragment);

// One line delivered by the chat-line source.
void OnChatLine(Bot& bot, const std::string& sender, const std::string& text);

}  // namespace vantors
