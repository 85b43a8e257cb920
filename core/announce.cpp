#include "core/announce.h"

#include "client/chat_client.h"

namespace vantors {

void Announce(ChatClient& client, std::string_view body) {
  std::string line(kAnnouncementPrefix);
  line.append(body);
  client.SendChat(line);
}

std::string EscapeMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '&') {
      out += "&amp;";
    } else if (c < 0x20 || c == 0x7F) {
      out += ' ';
    } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      // U+0080 to U+009F, the second set of control characters (NEL ends a
      // line too), in UTF-8.
      out += ' ';
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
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
