#pragma once
// Acting on one member by partial name: eject, uneject, ignore and the
// taunt.
#include <string>
#include <string_view>

#include "core/feature.h"

namespace vantors {

class Bot;

class MemberActions : public Feature {
 public:
  explicit MemberActions(Bot& bot) : bot_(bot) {}

  void EjectByFragment(const std::string& fragment);
  // The two protections of an eject, in their order: a member whose name is
  // part of one immune entry is refused, then one whose name is part of one
  // operator entry; only then is the member ejected and counted.
  void EjectUnlessImmune(const std::string& target);
  void EjectUnlessOperator(const std::string& target);
  // The two protections on their own, for other acts that refuse as the
  // eject does: true when `target` is refused, announced and journaled as a
  // refusal of `act`.
  bool RefuseImmune(const std::string& target, std::string_view act);
  bool RefuseOperator(const std::string& target, std::string_view act);
  void UnejectByFragment(const std::string& fragment);
  void IgnoreByFragment(const std::string& fragment);
  void UnignoreByFragment(const std::string& fragment);

  // The main window's eject-target label: whom the last eject by fragment
  // worked on. Its caption is the placeholder "Label3" until the first one,
  // as the classic window showed it before any eject.
  const std::string& eject_target() const { return eject_target_; }

 private:
  Bot& bot_;
  std::string eject_target_ = "Label3";
};

void SendTaunt(Bot& bot, const std::string& name);

}  // namespace vantors
