#pragma once
// The operator and immune lists: adding by partial name, removing by
// fragment and by the lists' pop-up menus.
#include <string>

namespace vantors {

class Bot;
struct OperatorGrants;

// The line that tells the new operator its commands follows `grants`.
void OpByFragment(Bot& bot, const OperatorGrants& grants, const std::string& fragment);
void ImmByFragment(Bot& bot, const std::string& fragment);

// Which list a removal by fragment works on, with its line and file.
enum class FragmentList { Operators, Immune, PermIgnore, PermEject };
void RemoveByFragment(Bot& bot, FragmentList list, const std::string& search);

// The "&remove" items of the operator and immune lists' pop-up menus.
void RemoveOperatorByMenu(Bot& bot, int index);
void RemoveImmuneByMenu(Bot& bot, int index);

}  // namespace vantors
