#include "core/announce.h"

#include "client/chat_client.h"

namespace vantors {

void Announce(ChatClient& client, std::string_view body) {
  std::string line(kAnnouncementPrefix);
  line.append(body);
  client.SendChat(line);
}

std::string PersonLine(std::string_view name, std::string_view rest) {
  std::string s = "<font color=#666666><u>";
  s.append(name);
  s.append(rest);
  return s;
}

std::string OwnerLine(std::string_view handle, std::string_view rest) {
  return "administrator: " + PersonLine(handle, rest);
}

std::string BlackErrorLine(std::string_view message) {
  std::string s = "<font color=#666666><u>error</u><font color=#000000>: ";
  s.append(message);
  return s;
}

}  // namespace vantors
