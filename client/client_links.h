#pragma once
// What the bot asks of the client through its keyword box: the link that
// enters a private room, and the instant messages that turn the user's
// instant messages on and off.
#include <string_view>

namespace vantors {

class ChatClient;

// The client link that enters a private room, followed by its name.
inline constexpr std::string_view kPrivateRoomLinkPrefix = "aol://2719:2-2-";

// The client link that opens the instant-message send window, followed by
// the recipient.
inline constexpr std::string_view kInstantMessageLink = "aol://9293:";

// "$im_on" / "$im_off" with the body "vantor", through SendInstantMessage.
void SetInstantMessages(ChatClient& client, bool on);

}  // namespace vantors
