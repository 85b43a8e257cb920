#include "enforcement/client_watch.h"

#include <string>
#include <string_view>

#include "client/client_links.h"
#include "core/bot.h"
#include "core/journal_acts.h"
#include "enforcement/room_recovery.h"

namespace vantors {

ClientWatch::ClientWatch(Bot& bot, const RoomRecovery& recovery)
    : bot_(bot), recovery_(recovery), timer_(bot.loop(), "client watch", 500'000, [this] { Tick(); }) {
  // It ticks from the moment the main window exists.
  timer_.SetEnabled(true);
}

void ClientWatch::Tick() {
  ChatClient& client = bot_.client();
  const bool alone = client.RoomMemberCount() == 1;
  if (!alone || client.IsRoomOwner()) return;
  constexpr std::string_view kWhy = "alone in a room it does not own";
  Journal& journal = bot_.journal();
  // The title is read only for the journal.
  const std::string title = journal.Enabled() ? client.ChatRoomTitle().get() : std::string();
  client.LeaveChatRoom();
  journal.Record(journal::kLeaveRoom, title, journal::kClientWatch, kWhy, "left");
  const std::string room = recovery_.RememberedRoom();
  client.OpenKeyword(std::string(kPrivateRoomLinkPrefix) + room);
  journal.Record(journal::kEnterRoom, room, journal::kClientWatch, kWhy, "link opened");
}

}  // namespace vantors
