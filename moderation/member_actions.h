#pragma once
// Acting on one member by partial name: eject, uneject, ignore and the
// taunt.
#include <string>

namespace vantors {

class Bot;

void EjectByFragment(Bot& bot, const std::string& fragment);
// The two protections of an eject, in their order: a member whose name is
// part of one immune entry is refused, then one whose name is part of one
// operator entry; only then is the member ejected and counted.
void EjectUnlessImmune(Bot& bot, const std::string& target);
void EjectUnlessOperator(Bot& bot, const std::string& target);
void UnejectByFragment(Bot& bot, const std::string& fragment);
void IgnoreByFragment(Bot& bot, const std::string& fragment);
void UnignoreByFragment(Bot& bot, const std::string& fragment);
void SendTaunt(Bot& bot, const std::string& name);

}  // namespace vantors
