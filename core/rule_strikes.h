#pragma once
// The strikes an automatic rule gives in place of its act
// (PHRASE_ACTION=strike, FLOOD_ACTION=strike). The rules and the feature
// that keeps the strikes are features of the same rank; the rules reach it
// through this face of it, which the bot is always composed with.
#include <string>

#include "core/feature.h"

namespace vantors {

class RuleStrikes : public Feature {
 public:
  // The rule of the journal's current scope (its actor) strikes `member`,
  // the people list's entry of the line's writer, for `reason`: the strike
  // is announced and, at the threshold, the strikes' action taken. The
  // user, operators and immune members are never struck (journaled only).
  // True when a strike was given.
  virtual bool StrikeByRule(const std::string& member, const std::string& reason) = 0;
};

}  // namespace vantors
