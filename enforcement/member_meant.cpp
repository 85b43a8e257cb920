#include "enforcement/member_meant.h"

#include <vector>

#include "client/chat_client.h"
#include "client/line_rules.h"

namespace vantors {

std::optional<std::string> MemberMeant(ChatClient& client, std::string_view name) {
  if (name.empty()) return std::nullopt;
  const std::vector<std::string> people = client.RoomMemberNames();
  for (const std::string& entry : people) {
    if (entry == name) return entry;
  }
  const std::string user = client.UserScreenName();
  std::optional<std::string> twin;
  for (const std::string& entry : people) {
    if (!SameScreenName(entry, name) || SameScreenName(entry, user)) continue;
    if (twin) return std::nullopt;
    twin = entry;
  }
  return twin;
}

}  // namespace vantors
