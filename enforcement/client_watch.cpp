#include "enforcement/client_watch.h"

#include <string>
#include <string_view>

#include "client/client_links.h"
#include "core/bot.h"
#include "core/journal_acts.h"

namespace vantors {

void ClientWatchTick(Bot& bot) {
  ChatClient& client = bot.client();
  const bool alone = client.RoomMemberCount() == 1;
  if (!alone || client.IsRoomOwner()) return;
  constexpr std::string_view kWhy = "alone in a room it does not own";
  Journal& journal = bot.journal();
  // The title is read only for the journal.
  const std::string title = journal.Enabled() ? client.ChatRoomTitle() : std::string();
  client.LeaveChatRoom();
  journal.Record(journal::kLeaveRoom, title, journal::kClientWatch, kWhy, "left");
  const std::string room = bot.state().form1.Label7;
  client.OpenKeyword(std::string(kPrivateRoomLinkPrefix) + room);
  journal.Record(journal::kEnterRoom, room, journal::kClientWatch, kWhy, "link opened");
}

}  // namespace vantors
