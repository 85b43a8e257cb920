// Placeholders until the moderation routines land; each is replaced by its real file.
#include "moderation/moderation.h"
#include "core/commands.h"
namespace vantors {
void EjectByFragment(Bot&, const std::string&) {}
void UnejectByFragment(Bot&, const std::string&) {}
void IgnoreByFragment(Bot&, const std::string&) {}
void UnignoreByFragment(Bot&, const std::string&) {}
void SendTaunt(Bot&, const std::string&) {}
void OpByFragment(Bot&, const std::string&) {}
void ImmByFragment(Bot&, const std::string&) {}
void RemoveByFragment(Bot&, FragmentList, const std::string&) {}
void RemoveOperatorByMenu(Bot&, int) {}
void RemoveImmuneByMenu(Bot&, int) {}
void OnChatLine(Bot&, const std::string&, const std::string&) {}
void CmdEject(Bot&, const std::string&) {}
void CmdUneject(Bot&, const std::string&) {}
void CmdImm(Bot&, const std::string&) {}
void CmdOp(Bot&, const std::string&) {}
void CmdIgnore(Bot&, const std::string&) {}
void CmdUnignore(Bot&, const std::string&) {}
void CmdDeop(Bot&, const std::string&) {}
void CmdUnimm(Bot&, const std::string&) {}
void CmdEnable(Bot&, const std::string&) {}
void CmdXenable(Bot&, const std::string&) {}
}  // namespace vantors
