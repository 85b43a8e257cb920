#include "client/client_links.h"

#include "client/chat_client.h"

namespace vantors {

void SetInstantMessages(ChatClient& client, bool on) {
  client.SendInstantMessage(on ? "$im_on" : "$im_off", "vantor");
}

}  // namespace vantors
