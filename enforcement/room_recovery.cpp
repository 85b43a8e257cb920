#include "enforcement/room_recovery.h"

#include <string>

#include "client/client_links.h"
#include "core/announce.h"
#include "core/bot.h"
#include "core/journal_acts.h"

namespace vantors {

void RecoveryTick(Bot& bot) {
  // Runs every millisecond: the title is taken over only when it changed,
  // and nothing more is done unless a modal message is up.
  std::string title = bot.client().ChatRoomTitle();
  std::string& remembered = bot.state().form1.Label7;
  if (title != remembered) remembered = std::move(title);
  RecoverRoom(bot);
}

void RecoverRoom(Bot& bot) {
  ChatClient& client = bot.client();
  if (!client.DismissClientModal()) return;
  const std::string room = bot.state().form1.Label7;
  client.OpenKeyword(std::string(kPrivateRoomLinkPrefix) + room);
  bot.Pause(3);
  const bool owner = client.IsRoomOwner();
  bot.journal().Record(journal::kRecoverRoom, room, journal::kRecovery, "the client's modal message",
                       owner ? "successful" : "failed");
  std::string body(kBrandSingular);
  body.append(owner ? "auto room recover attempt - successful<i>!</i>" : "auto room recover attempt - failed<i>!</i>");
  bot.Announce(body);
}

}  // namespace vantors
