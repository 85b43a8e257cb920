#pragma once
// The automatic rules' announcements of their acts on members. Each kind has
// one text for one member (the rule's classic line) and the same text for
// several, which the paced sender uses when acts of one kind wait together:
// "<u>a</u>, <u>b</u>, <u>c</u> have been ejected for flooding (41–43)."
#include <string>
#include <vector>

namespace vantors {

enum class ActKind { AutoEject, AutoIgnore, PermEject, PermIgnore, FloodEject, FloodIgnore };

struct ActAnnouncement {
  ActKind kind = ActKind::AutoEject;
  std::vector<std::string> names;  // the members, as the room shows them
  // The phrase scanners: what follows the name (the act and the phrase).
  std::string detail;
  // The ejected counter of the first and the last eject (the kinds that
  // count); equal for one member.
  std::string first_count;
  std::string last_count;

  // Acts that may share one line: the same kind (and the same detail).
  bool SameKindAs(const ActAnnouncement& other) const { return kind == other.kind && detail == other.detail; }
  // Takes `other`'s members in after its own.
  void Merge(const ActAnnouncement& other);
};

// One member's announcement, for a kind that counts when `count` is given.
ActAnnouncement OneAct(ActKind kind, std::string name, std::string count = "", std::string detail = "");

// The line's body (without the announcement prefix).
std::string ActAnnouncementBody(const ActAnnouncement& act);

}  // namespace vantors
