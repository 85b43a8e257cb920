#include "enforcement/client_watch.h"

#include <string>

#include "client/client_links.h"
#include "core/bot.h"

namespace vantors {

void ClientWatchTick(Bot& bot) {
  ChatClient& client = bot.client();
  const bool alone = client.RoomMemberCount() == 1;
  if (!alone || client.IsRoomOwner()) return;
  client.LeaveChatRoom();
  client.OpenKeyword(std::string(kPrivateRoomLinkPrefix) + bot.state().form1.Label7);
}

}  // namespace vantors
