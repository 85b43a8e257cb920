#pragma once
// ".why FRAGMENT": the journal's last act on a member, said in the room, so
// the owner can answer "why was I ejected?" at once.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/journal.h"

namespace vantors {

class Bot;

// How many of the journal's last lines ".why" reads: the journal may be
// large, and an answer must come at once.
inline constexpr std::size_t kWhyLinesRead = 5000;

// The names `fragment` means among `names`: the name equal to it; else
// those equal to it ignoring case and spaces (twins: one is meant, several
// are told apart only by typing one exactly); else those holding it,
// ignoring case. Empty: it means nobody.
std::vector<std::string> NamesMeant(std::string_view fragment, const std::vector<std::string>& names);

// Whether the journal's line is an act on a member (an eject, an ignore, a
// ban and its end…) as opposed to a change of a list, the room's or the
// program's business, or a refusal that did nothing to anyone.
bool IsActOnMember(const JournalEntry& entry);

void CmdWhy(Bot& bot, const std::string& arg);

}  // namespace vantors
