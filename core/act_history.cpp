#include "core/act_history.h"

#include "client/line_rules.h"

namespace vantors {

void ActHistory::Record(PastAct act) {
  acts_.push_back(std::move(act));
  while (acts_.size() > kBound) acts_.pop_front();
}

std::optional<PastAct> ActHistory::TakeLast(EpochSeconds now) {
  // The acts are in the order they were done, so once the newest is out of
  // reach every one is.
  if (acts_.empty() || acts_.back().at <= now - kReach) {
    acts_.clear();
    return std::nullopt;
  }
  PastAct last = std::move(acts_.back());
  acts_.pop_back();
  return last;
}

void ActHistory::MarkReversed(PastActKind kind, std::string_view target) {
  for (PastAct& act : acts_) {
    if (act.kind == kind && SameScreenName(act.target, target)) act.reversed = true;
  }
}

std::string PastActName(const PastAct& act) {
  switch (act.kind) {
    case PastActKind::Eject: return "eject";
    case PastActKind::Ignore: return "ignore on";
    case PastActKind::ListAdd: return act.list + " add";
    case PastActKind::Ban: return "ban";
    case PastActKind::Mute: return "mute";
    case PastActKind::Strike: return "strike";
  }
  return "act";
}

}  // namespace vantors
