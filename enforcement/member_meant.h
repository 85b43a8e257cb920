#pragma once
// The member an automatic rule means: the writer of a line as the
// transcript shows him, found in the room's people list.
#include <optional>
#include <string>
#include <string_view>

namespace vantors {

class ChatClient;

// The people-list entry equal to `name`, or, when none is, the one entry
// equal to it ignoring case and spaces (never one of several such twins,
// never the user's own entry). None when the member is not in the room: a
// rule then acts on nobody, never on a name that only contains his.
std::optional<std::string> MemberMeant(ChatClient& client, std::string_view name);

}  // namespace vantors
