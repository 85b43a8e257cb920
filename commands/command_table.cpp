#include "commands/command_table.h"

#include <array>

#include "commands/list_commands.h"
#include "commands/member_commands.h"
#include "commands/permission_commands.h"
#include "commands/room_commands.h"
#include "commands/status_commands.h"
#include "commands/watcher_commands.h"
#include "commands/window_commands.h"

namespace vantors {

namespace {

using M = MatchRule;
using A = ArgRule;

// The order matters: the first row that matches wins.
constexpr std::array<CommandRow, 77> kTable = {{
    {".eject ", M::Prefix, A::Remove, CmdEject, 1},
    {".uneject ", M::Prefix, A::Remove, CmdUneject, 1},
    {".imm ", M::Prefix, A::Remove, CmdImm, 1},
    {".min", M::Exact, A::None, CmdMin, 1},
    {".max", M::Exact, A::None, CmdMax, 1},
    {".hide", M::Exact, A::None, CmdHide, 1},
    {".show", M::Exact, A::None, CmdShow, 1},
    {".op ", M::Prefix, A::Remove, CmdOp, 1},
    {".handle ", M::Prefix, A::Remove, CmdHandle, 1},
    {".enable", M::Prefix, A::None, CmdEnable, 1},
    {".xenable", M::Prefix, A::None, CmdXenable, 1},
    {".oped?", M::Prefix, A::None, CmdScrollOperators, 1},
    {".idle ", M::Prefix, A::Remove, CmdIdle, 1},
    {".xidle", M::Prefix, A::None, CmdXidle, 1},
    {".imm?", M::Exact, A::None, CmdScrollImmune, 1},
    {".pr ", M::Prefix, A::Remove, CmdPr, 1},
    {".exit", M::Exact, A::None, CmdExit, 0},
    {".cmds?", M::Prefix, A::None, CmdCmdsQuery, 1},
    {".handle?", M::Prefix, A::None, CmdHandleQuery, 1},
    {".adv", M::Exact, A::None, CmdAdv, 1},
    {".x ", M::Prefix, A::Remove, CmdIgnore, 2},
    {".unx ", M::Prefix, A::Remove, CmdUnignore, 2},
    {".cimm", M::Prefix, A::None, CmdClearImmune, 2},
    {".coped", M::Prefix, A::None, CmdClearOperators, 2},
    {".aep ", M::Prefix, A::Remove, CmdAddAutoEject, 2},
    {".aep?", M::Prefix, A::None, CmdShowAutoEject, 2},
    {".xaep", M::Prefix, A::None, CmdHideAutoEject, 2},
    {".aeon", M::Prefix, A::None, CmdAutoEjectOn, 2},
    {".aeoff", M::Prefix, A::None, CmdAutoEjectOff, 2},
    {".aepon?", M::Prefix, A::None, CmdAutoEjectQuery, 2},
    {".aip ", M::Prefix, A::Remove, CmdAddAutoIgnore, 2},
    {".aip?", M::Prefix, A::None, CmdShowAutoIgnore, 2},
    {".xaip", M::Prefix, A::None, CmdHideAutoIgnore, 2},
    {".aion", M::Prefix, A::None, CmdAutoIgnoreOn, 2},
    {".aioff", M::Prefix, A::None, CmdAutoIgnoreOff, 2},
    {".aipon?", M::Prefix, A::None, CmdAutoIgnoreQuery, 2},
    {".caip", M::Prefix, A::None, CmdClearAutoIgnore, 2},
    {".caep", M::Prefix, A::None, CmdClearAutoEject, 2},
    {".saip", M::Prefix, A::None, CmdScrollAutoIgnore, 1},
    {".saep", M::Prefix, A::None, CmdScrollAutoEject, 1},
    {".ejected?", M::Prefix, A::None, CmdEjectedQuery, 2},
    {".closechat", M::Prefix, A::None, CmdCloseChat, 2},
    {".xim", M::Prefix, A::None, CmdXim, 2},
    {".imon", M::Prefix, A::None, CmdImOn, 2},
    {".imoff", M::Prefix, A::None, CmdImOff, 2},
    {".hwelc", M::Prefix, A::None, CmdHideWelcome, 2},
    {".swelc", M::Prefix, A::None, CmdShowWelcome, 2},
    {".allowop", M::Prefix, A::None, CmdAllowOp, 2},
    {".xallowop", M::Prefix, A::None, CmdXallowOp, 2},
    {".allowimm", M::Prefix, A::None, CmdAllowImm, 2},
    {".xallowimm", M::Prefix, A::None, CmdXallowImm, 2},
    {".cc", M::Prefix, A::None, CmdClearChat, 2},
    {".link ", M::Prefix, A::Link, CmdLink, 2},
    {".deop *", M::Pattern, A::Tail, CmdDeop, 0},
    {".unimm *", M::Pattern, A::Tail, CmdUnimm, 0},
    {".allowdeop", M::Prefix, A::None, CmdAllowDeop, 2},
    {".allowunimm", M::Prefix, A::None, CmdAllowUnimm, 2},
    {".xallowdeop", M::Prefix, A::None, CmdXallowDeop, 2},
    {".xallowunimm", M::Prefix, A::None, CmdXallowUnimm, 2},
    {".allowall", M::Prefix, A::None, CmdAllowAll, 2},
    {".xallowall", M::Prefix, A::None, CmdXallowAll, 2},
    {".ape ", M::Prefix, A::Remove, CmdAddPermEject, 2},
    {".pe?", M::Prefix, A::None, CmdShowPermEject, 2},
    {".api ", M::Prefix, A::Remove, CmdAddPermIgnore, 2},
    {".pi?", M::Prefix, A::None, CmdShowPermIgnore, 2},
    {".xpi", M::Prefix, A::None, CmdHidePermIgnore, 2},
    {".xpe", M::Prefix, A::None, CmdHidePermEject, 2},
    {".cpe", M::Prefix, A::None, CmdClearPermEject, 2},
    {".cpi", M::Prefix, A::None, CmdClearPermIgnore, 2},
    {".rpi *", M::Pattern, A::Tail, CmdRemovePermIgnore, 0},
    {".rpe *", M::Pattern, A::Tail, CmdRemovePermEject, 0},
    {".recon", M::Prefix, A::None, CmdRecon, 2},
    {".recoff", M::Prefix, A::None, CmdRecoff, 2},
    {".peon", M::Prefix, A::None, CmdPermEjectOn, 2},
    {".pion", M::Prefix, A::None, CmdPermIgnoreOn, 2},
    {".peoff", M::Prefix, A::None, CmdPermEjectOff, 2},
    {".pioff", M::Prefix, A::None, CmdPermIgnoreOff, 2},
}};

}  // namespace

std::span<const CommandRow> CommandTable() { return kTable; }

}  // namespace vantors
