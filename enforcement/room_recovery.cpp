#include "enforcement/room_recovery.h"

#include <string>

#include "client/client_links.h"
#include "core/announce.h"
#include "core/bot.h"
#include "core/journal_acts.h"

namespace vantors {

RoomRecovery::RoomRecovery(Bot& bot) : bot_(bot), timer_(bot.loop(), "room recovery", 1000, [this] { Tick(); }) {}

void RoomRecovery::Tick() {
  // Runs every millisecond: the title is taken over only when it changed,
  // and nothing more is done unless a modal message is up.
  std::string title = bot_.client().ChatRoomTitle();
  if (title != room_) room_ = std::move(title);
  RecoverRoom();
}

void RoomRecovery::RecoverRoom() {
  ChatClient& client = bot_.client();
  if (!client.DismissClientModal()) return;
  const std::string room = room_;
  client.OpenKeyword(std::string(kPrivateRoomLinkPrefix) + room);
  bot_.Pause(3);
  const bool owner = client.IsRoomOwner();
  bot_.journal().Record(journal::kRecoverRoom, room, journal::kRecovery, "the client's modal message",
                        owner ? "successful" : "failed");
  std::string body(kBrandSingular);
  body.append(owner ? "auto room recover attempt - successful<i>!</i>" : "auto room recover attempt - failed<i>!</i>");
  bot_.Announce(body);
}

void RoomRecovery::ReportState(StateRows& rows) const { rows.emplace_back("recovery", Running() ? "on" : "off"); }

}  // namespace vantors
