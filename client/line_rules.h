#pragma once
// The portable rules every ChatClient implementation shares: how the last
// transcript line is found and split, how the screen name is read from the
// Welcome caption, and which list entry a member act lands on.
#include <string>
#include <string_view>
#include <vector>

#include "client/chat_client.h"

namespace vantors {

inline constexpr std::string_view kNotOnline = "[not online]";

// Everything after the last carriage return of a transcript's text.
std::string_view LastLineOf(std::string_view transcript);

// The line up to its first " Link" (exact case).
std::string_view CutAtLink(std::string_view line);

// The part before the first colon; empty when there is none.
std::string SenderOf(std::string_view line);

// The message: everything after the colon and the two characters after it.
// A line without a colon loses its first two characters; a line that ends
// within two characters of its colon comes back whole.
std::string TextOf(std::string_view line);

// Sender and text of one line read once; the text is empty while the line
// gate is closed.
ChatLine SplitLine(std::string_view line, bool gate_open);

// Whether `line` is the line a reader last acted on (`acted`). A line whose
// identity is not known is never taken for the one acted on.
inline bool IsActedOn(const LastLine& line, LineId acted) { return line.id != 0 && line.id == acted; }

// The screen name in a Welcome caption: every "Welcome, " and every "!" removed.
std::string ScreenNameFromWelcome(std::string_view caption);

// The entry an eject or uneject acts on: the one spelled as `name`, else
// the first equal to it ignoring case, else the last entry that contains it. An empty name,
// and an empty entry, never match. -1 when nothing matches.
int PickMemberEntry(const std::vector<std::string>& entries, std::string_view name);

// Whether two screen names are one name as the service compares them,
// ignoring case and spaces. An empty name (or one of spaces only) is nobody's.
bool SameScreenName(std::string_view a, std::string_view b);

// The entry an ignore toggle acts on: the first whose lowercase form equals
// lowercase(name). -1 when none.
int FindIgnoreEntry(const std::vector<std::string>& entries, std::string_view name);

}  // namespace vantors
