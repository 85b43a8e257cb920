#pragma once
// The one way the bot says anything in the room, and the fixed texts that
// head its lines.
#include <string>
#include <string_view>

namespace vantors {

class ChatClient;

// Heads every line the bot sends: a grey tag, "¤•·", the arial narrow face,
// a near-black tag and one space.
inline constexpr std::string_view kAnnouncementPrefix =
    "<font color=#666666>\u00a4\u2022\u00b7<font face=\"arial narrow\"><font color=#000001> ";

// The brand tag in its forms.
inline constexpr std::string_view kBrand = "vantors\u00b2";
inline constexpr std::string_view kBrandUnderlined = "<font color=#666666><u>vantors\u00b2</u><font color=#000001> ";
inline constexpr std::string_view kBrandPlain = "<font color=#666666>vantors\u00b2<font color=#000001> ";
inline constexpr std::string_view kBrandSplit = "vantors<font color=#666666>\u00b2<font color=#000001></b> dravik";
inline constexpr std::string_view kBrandSingular = "<font color=#666666><u>vantor\u00b2</u><font color=#000001> ";

// Withheld operator permissions: the owner's withdrawing commands and the
// operators' refused commands say the same line.
inline constexpr std::string_view kMayNotOp = "operators may not op users<i>!</i>";
inline constexpr std::string_view kMayNotImm = "operators may not immune users<i>!</i>";
inline constexpr std::string_view kMayNotDeop = "operators may not deop other operators<i>!</i>";
inline constexpr std::string_view kMayNotUnimm = "operators may not un-immune immuned users<i>!</i>";

// Sends prefix + body through SendChat.
void Announce(ChatClient& client, std::string_view body);

// Text from outside (a member's name, a line someone typed) as it is to
// show inside a body: '<', '>' and '&' as the character references "&lt;",
// "&gt;" and "&amp;", every control character (a line break among them) as
// a space, so it carries no markup and ends no line.
std::string EscapeMarkup(std::string_view text);

// Body pieces that many lines share.
std::string PersonLine(std::string_view name, std::string_view rest);       // grey underlined name + rest
std::string OwnerLine(std::string_view handle, std::string_view rest);      // "administrator: " + person line
std::string BlackErrorLine(std::string_view message);                       // "error" then black ": "

}  // namespace vantors
