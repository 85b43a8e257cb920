#pragma once
// Turning a typed fragment of a screen name into one room member, and the two
// small list routines the moderation code uses everywhere.
#include <optional>
#include <string>
#include <string_view>

#include "core/bot_lists.h"

namespace vantors {

class Bot;

// Whether some entry equals `text` as a whole, ignoring case. An empty text
// is never listed, whatever the list holds.
bool IsListed(const List& list, std::string_view text);

// Empties `matches`, then appends, in order, every entry of `entries` whose
// lowercase form contains lowercase(fragment) and that `matches` does not
// already hold (ignoring case). `matches` must not be `entries`.
void CollectMatches(std::string_view fragment, const List& entries, List& matches);

// Empties `matches`, then appends the first entry of `entries` that is the
// screen name `name`, compared ignoring case and spaces; none when `name` is
// empty.
void CollectExactName(std::string_view name, const List& entries, List& matches);

// Keeps the first copy of every entry; only identical texts are duplicates.
void RemoveDuplicates(List& list);

// Where the candidates of a resolution come from.
enum class MemberSource { Room, Ejected };

// The zero-match lines of the callers.
inline constexpr std::string_view kNoStringsFound = "<font color=#666666><u>error:</u><font color=#000001> no strings found.";
inline constexpr std::string_view kNoStringFound = "<font color=#666666><u>error:</u><font color=#000001> no string found.";
inline constexpr std::string_view kTooManyStringsFound =
    "<font color=#666666><u>error:</u><font color=#000001> to many strings found.";

// Reads the candidates, leaving out every name that is the user's own screen
// name to the service, collects the matches and decides: one match is the
// resolved name; none announces `zero_match_line`, two or more
// announce "to many strings found."; both resolve nothing. The journal gets
// the resolved name, or the refusal of `act` on the fragment. With exact
// names on (EXACT_NAMES=1), a fragment "=name" matches only the member whose
// name is `name` ignoring case and spaces, however many other names contain it.
std::optional<std::string> ResolveMember(Bot& bot, std::string_view fragment, MemberSource source,
                                         std::string_view zero_match_line, std::string_view act);
// As ResolveMember, among `candidates` in place of a list of the room: the
// members present and the names a feature keeps of members who may be gone.
std::optional<std::string> ResolveAmong(Bot& bot, List candidates, std::string_view fragment,
                                        std::string_view zero_match_line, std::string_view act);

// For the extra commands that name a member: a fragment of nothing but
// spaces names nobody (every name holds the empty text, and one that holds a
// space is no better meant), so it is refused as a fragment that finds no
// one, journaled and answered with `zero_match_line`. True when refused.
bool RefuseBlankFragment(Bot& bot, std::string_view fragment, std::string_view zero_match_line, std::string_view act);

}  // namespace vantors
