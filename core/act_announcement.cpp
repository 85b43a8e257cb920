#include "core/act_announcement.h"

namespace vantors {

namespace {

std::string Names(const std::vector<std::string>& names) {
  std::string joined;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) joined += "</u>, <u>";
    joined += names[i];
  }
  return joined;
}

// "41", or "41–43" for several ejects.
std::string Counts(const ActAnnouncement& act) {
  if (act.first_count == act.last_count) return act.first_count;
  return act.first_count + "\u2013" + act.last_count;
}

std::string CountBrackets(const ActAnnouncement& act) {
  return " (<b><font color=#666666>" + Counts(act) + "<font color=#000001></b>).";
}

}  // namespace

void ActAnnouncement::Merge(const ActAnnouncement& other) {
  names.insert(names.end(), other.names.begin(), other.names.end());
  last_count = other.last_count;
}

ActAnnouncement OneAct(ActKind kind, std::string name, std::string count, std::string detail) {
  ActAnnouncement act;
  act.kind = kind;
  act.names.push_back(std::move(name));
  act.detail = std::move(detail);
  act.first_count = count;
  act.last_count = std::move(count);
  return act;
}

std::string ActAnnouncementBody(const ActAnnouncement& act) {
  const bool several = act.names.size() > 1;
  const std::string names = Names(act.names);
  switch (act.kind) {
    case ActKind::AutoEject:
    case ActKind::AutoIgnore:
      return "<font color=#c0c0c0><u>" + names + act.detail;
    case ActKind::PermEject:
      return "<font color=#666666><u>" + names + "</u><font color=#000001> caught by permi ejector" +
             CountBrackets(act);
    case ActKind::PermIgnore:
      return "<font color=#666666><u>" + names + "</u><font color=#000001> caught by permi ignore";
    case ActKind::FloodEject:
      return "<font color=#666666><u>" + names + "</u><font color=#000001> " + (several ? "have" : "has") +
             " been ejected for flooding" + CountBrackets(act);
    case ActKind::FloodIgnore:
      return "<font color=#666666><u>" + names + "</u><font color=#000001> " + (several ? "have" : "has") +
             " been ignored for flooding.";
  }
  return names;
}

}  // namespace vantors
