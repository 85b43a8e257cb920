#include "commands/command_table.h"

#include <array>

#include "commands/allow_commands.h"
#include "commands/ban_commands.h"
#include "commands/list_commands.h"
#include "commands/member_commands.h"
#include "commands/permission_commands.h"
#include "commands/raid_commands.h"
#include "commands/room_commands.h"
#include "commands/status_commands.h"
#include "commands/strike_commands.h"
#include "commands/undo_command.h"
#include "commands/watcher_commands.h"
#include "commands/why_command.h"
#include "commands/window_commands.h"

namespace vantors {

namespace {

using M = MatchRule;
using C = CaseRule;
using A = ArgRule;
using P = Permission;

// The owner's commands read the line lowercased and are listed in the help
// list by their help text.
constexpr CommandRow Owner(std::string_view literal, MatchRule match, ArgRule arg, CommandHandler handler, double settle,
                           std::string_view help) {
  return CommandRow{literal, match, CaseRule::Lowered, arg, Permission::Owner, handler, settle, help, false};
}

// An extra command of the owner: present only when [extras] COMMANDS=extra;
// its literal begins with no classic prefix row's literal, so no classic
// command changes meaning.
constexpr CommandRow Extra(std::string_view literal, MatchRule match, ArgRule arg, CommandHandler handler, double settle,
                           std::string_view help) {
  return CommandRow{literal, match, CaseRule::Lowered, arg, Permission::Owner, handler, settle, help, true};
}

// An extra command whose argument (a Tail) is kept as typed.
constexpr CommandRow ExtraAsTyped(std::string_view literal, CommandHandler handler, double settle,
                                  std::string_view help) {
  return CommandRow{literal, MatchRule::Prefix, CaseRule::ArgumentAsTyped, ArgRule::Tail, Permission::Owner,
                    handler, settle, help, true};
}

// An operator's command runs without a settle step and has no help row.
constexpr CommandRow Operator(std::string_view literal, MatchRule match, CaseRule case_rule, ArgRule arg,
                              Permission permission, CommandHandler handler) {
  return CommandRow{literal, match, case_rule, arg, permission, handler, 0, "", false};
}

// The order matters: the first row that matches wins.
constexpr std::array<CommandRow, 103> kTable = {{
    Owner(".eject ", M::Prefix, A::Remove, CmdEject, 1, ".eject * - ejects person * by string"),
    Owner(".uneject ", M::Prefix, A::Remove, CmdUneject, 1, ".uneject * - unejects * by string"),
    Owner(".imm ", M::Prefix, A::Remove, CmdImm, 1, ".imm * - adds * to the immune list"),
    Owner(".min", M::Exact, A::None, CmdMin, 1, ".min - minimizes main iface"),
    Owner(".max", M::Exact, A::None, CmdMax, 1, ".max - maximizes main iface"),
    Owner(".hide", M::Exact, A::None, CmdHide, 1, ".hide - hides main iface"),
    Owner(".show", M::Exact, A::None, CmdShow, 1, ".show - shows main iface"),
    Owner(".op ", M::Prefix, A::Remove, CmdOp, 1, ".op * - adds * to the operator list"),
    Owner(".handle ", M::Prefix, A::Remove, CmdHandle, 1, ".handle * - changes handle to *"),
    Owner(".enable", M::Prefix, A::None, CmdEnable, 1, ".enable - allows operators to eject"),
    Owner(".xenable", M::Prefix, A::None, CmdXenable, 1, ".xenable"),
    Owner(".oped?", M::Prefix, A::None, CmdScrollOperators, 1, ".oped? - scrolls all operators"),
    Owner(".idle ", M::Prefix, A::Remove, CmdIdle, 1, ".idle * - goes idle with the reason"),
    Owner(".xidle", M::Prefix, A::None, CmdXidle, 1, ".xidle - turns idler off"),
    Owner(".imm?", M::Exact, A::None, CmdScrollImmune, 1, ".imm? - scrolls all the people that immuned"),
    Owner(".pr ", M::Prefix, A::Remove, CmdPr, 1, ".pr * - goes to private room *"),
    Owner(".exit", M::Exact, A::None, CmdExit, 0, ".exit - exits program"),
    Owner(".cmds?", M::Prefix, A::None, CmdCmdsQuery, 1, ".cmds? - tells how commands there are"),
    Owner(".handle?", M::Prefix, A::None, CmdHandleQuery, 1, ".handle? - tells your handle"),
    Owner(".adv", M::Exact, A::None, CmdAdv, 1, ".adv - advertises vantor"),
    Owner(".x ", M::Prefix, A::Remove, CmdIgnore, 2, ".x * - ignore someone"),
    Owner(".unx ", M::Prefix, A::Remove, CmdUnignore, 2, ".unx * - unignore someone"),
    Owner(".cimm", M::Prefix, A::None, CmdClearImmune, 2, ".cimm - clears immuned list"),
    Owner(".coped", M::Prefix, A::None, CmdClearOperators, 2, ".coped - clears operator list"),
    Owner(".aep ", M::Prefix, A::Remove, CmdAddAutoEject, 2, ".aep * - add auto eject phrase"),
    Owner(".aep?", M::Prefix, A::None, CmdShowAutoEject, 2, ".aep? - show auto eject phrases"),
    Owner(".xaep", M::Prefix, A::None, CmdHideAutoEject, 2, ".xaep - hides auto ejector"),
    Owner(".aeon", M::Prefix, A::None, CmdAutoEjectOn, 2, ".aeon - turns auto ejecter on"),
    Owner(".aeoff", M::Prefix, A::None, CmdAutoEjectOff, 2, ".aeoff - turns auto ejecter off"),
    Owner(".aepon?", M::Prefix, A::None, CmdAutoEjectQuery, 2, ".aepon?  -tell if auto ejector is running"),
    Owner(".aip ", M::Prefix, A::Remove, CmdAddAutoIgnore, 2, ".aip * - add auto ignore phrase"),
    Owner(".aip?", M::Prefix, A::None, CmdShowAutoIgnore, 2, ".aip? - shows auto ignore phrases"),
    Owner(".xaip", M::Prefix, A::None, CmdHideAutoIgnore, 2, ".xaip - hides auto ignore phrases"),
    Owner(".aion", M::Prefix, A::None, CmdAutoIgnoreOn, 2, ".aion - turns auto ignore on"),
    Owner(".aioff", M::Prefix, A::None, CmdAutoIgnoreOff, 2, ".aioff - turns auto ignore off"),
    Owner(".aipon?", M::Prefix, A::None, CmdAutoIgnoreQuery, 2, ".aipon? - tell if auto ignore is funning or not"),
    Owner(".caip", M::Prefix, A::None, CmdClearAutoIgnore, 2, ".caip - clear auto ignore phrases"),
    Owner(".caep", M::Prefix, A::None, CmdClearAutoEject, 2, ".caep - clears auto eject phrases"),
    Owner(".saip", M::Prefix, A::None, CmdScrollAutoIgnore, 1, ".saip - scrolls auto ignore phrases"),
    Owner(".saep", M::Prefix, A::None, CmdScrollAutoEject, 1, ".saep - scrolls auto eject phrases"),
    Owner(".ejected?", M::Prefix, A::None, CmdEjectedQuery, 2, ".ejected? - tells number of people ejected"),
    Owner(".closechat", M::Prefix, A::None, CmdCloseChat, 2, ".closechat - close the chat room for everyone"),
    Owner(".xim", M::Prefix, A::None, CmdXim, 2, ".xim close im window"),
    Owner(".imon", M::Prefix, A::None, CmdImOn, 2, ".imon turns ims on"),
    Owner(".imoff", M::Prefix, A::None, CmdImOff, 2, ".imoff turns ims off"),
    Owner(".hwelc", M::Prefix, A::None, CmdHideWelcome, 2, ".hwelc hides welcome window"),
    Owner(".swelc", M::Prefix, A::None, CmdShowWelcome, 2, ".swelc shows the welcome window"),
    Owner(".allowop", M::Prefix, A::None, CmdAllowOp, 2, ".allowop allows operators to op users"),
    Owner(".xallowop", M::Prefix, A::None, CmdXallowOp, 2, ".xallowop makes it so the can not op users"),
    Owner(".allowimm", M::Prefix, A::None, CmdAllowImm, 2, ".allowimm allows operators to immune users"),
    Owner(".xallowimm", M::Prefix, A::None, CmdXallowImm, 2, ".xallowimm makes were operators may not immune"),
    Owner(".cc", M::Prefix, A::None, CmdClearChat, 2, ".cc clear your chat bitch"),
    Owner(".link ", M::Prefix, A::Link, CmdLink, 2, ""),
    Owner(".deop *", M::Pattern, A::Tail, CmdDeop, 0, ".deop * remove a operator"),
    Owner(".unimm *", M::Pattern, A::Tail, CmdUnimm, 0, ".unimm * remove a immuned user"),
    Owner(".allowdeop", M::Prefix, A::None, CmdAllowDeop, 2, ".allowdeop allow operators to un-op operators"),
    Owner(".allowunimm", M::Prefix, A::None, CmdAllowUnimm, 2, ".allowunimm allows operators to un-immune users"),
    Owner(".xallowdeop", M::Prefix, A::None, CmdXallowDeop, 2, ".xallowdeop makes it so operators can't deop operators"),
    Owner(".xallowunimm", M::Prefix, A::None, CmdXallowUnimm, 2, ".xallowunimm makes it so operators can't un-immune users"),
    Owner(".allowall", M::Prefix, A::None, CmdAllowAll, 2, ".allowall enables all extra commands for operators"),
    Owner(".xallowall", M::Prefix, A::None, CmdXallowAll, 2, ".xallow all disables all extra commands for operators"),
    Owner(".ape ", M::Prefix, A::Remove, CmdAddPermEject, 2, ".ape add someone to permi eject list (full sn)"),
    Owner(".pe?", M::Prefix, A::None, CmdShowPermEject, 2, ".pe? shows permi eject list"),
    Owner(".api ", M::Prefix, A::Remove, CmdAddPermIgnore, 2, ".api * add someone to permi ignor list (full sn)"),
    Owner(".pi?", M::Prefix, A::None, CmdShowPermIgnore, 2, ".pi? shows permi ignore list"),
    Owner(".xpi", M::Prefix, A::None, CmdHidePermIgnore, 2, ".xpi hides permi ignore list"),
    Owner(".xpe", M::Prefix, A::None, CmdHidePermEject, 2, ".xpe hides permi eject list"),
    Owner(".cpe", M::Prefix, A::None, CmdClearPermEject, 2, ".cpe clear permi eject list"),
    Owner(".cpi", M::Prefix, A::None, CmdClearPermIgnore, 2, ".cpi clear permi ignore list"),
    Owner(".rpi *", M::Pattern, A::Tail, CmdRemovePermIgnore, 0, ".rpi * remove someone from permi ignore list"),
    Owner(".rpe *", M::Pattern, A::Tail, CmdRemovePermEject, 0, ".rpe * remove someone from permi eject list"),
    Owner(".recon", M::Prefix, A::None, CmdRecon, 2, ".recon turns auto room recover on"),
    Owner(".recoff", M::Prefix, A::None, CmdRecoff, 2, ".recoff turns auto room recover off"),
    Owner(".peon", M::Prefix, A::None, CmdPermEjectOn, 2, ".peon turns permi ejector on"),
    Owner(".pion", M::Prefix, A::None, CmdPermIgnoreOn, 2, ".pion turns permi ignorer on"),
    Owner(".peoff", M::Prefix, A::None, CmdPermEjectOff, 2, ".peoff turns permi ejector off"),
    Owner(".pioff", M::Prefix, A::None, CmdPermIgnoreOff, 2, ".pioff turns permi ignore off"),
    // The allow list of the loose phrase match.
    Extra(".alp ", M::Prefix, A::Remove, CmdAddAllowed, 2, ".alp * - add allowed phrase"),
    Extra(".alp?", M::Prefix, A::None, CmdScrollAllowed, 1, ".alp? - scrolls allowed phrases"),
    Extra(".ralp ", M::Prefix, A::Remove, CmdRemoveAllowed, 2, ".ralp * - removes allowed phrase *"),
    Extra(".calp", M::Prefix, A::None, CmdClearAllowed, 2, ".calp - clears allowed phrases"),
    // The raid guard: the lockdown, cleanup after a raid, probation.
    Extra(".lock?", M::Prefix, A::None, CmdLockQuery, 1, ".lock? - tells the lockdown's state"),
    Extra(".lock", M::Prefix, A::Remove, CmdLock, 2, ".lock [10m] - locks the room against newcomers"),
    Extra(".unlock", M::Prefix, A::None, CmdUnlock, 2, ".unlock - ends the lockdown"),
    Extra(".purge ", M::Prefix, A::Tail, CmdPurge, 2, ".purge 2m [phrase] - ejects the newcomers of the last 2m"),
    Extra(".trust? ", M::Prefix, A::Tail, CmdTrustQuery, 1, ".trust? * - tells whether * is on probation"),
    Extra(".trust ", M::Prefix, A::Tail, CmdTrust, 2, ".trust * - ends the probation of *"),
    // Bans and mutes that end by themselves.
    Extra(".ban ", M::Prefix, A::Remove, CmdBan, 1, ".ban * [time] - ejects * and keeps him out for a time"),
    Extra(".unban ", M::Prefix, A::Remove, CmdUnban, 1, ".unban * - lifts the ban of *"),
    Extra(".bans?", M::Prefix, A::None, CmdBansQuery, 1, ".bans? - tells who is banned and for how long"),
    Extra(".mute ", M::Prefix, A::Remove, CmdMute, 2, ".mute * [time] - ignores * for a time"),
    Extra(".unmute ", M::Prefix, A::Remove, CmdUnmute, 2, ".unmute * - ends the mute of *"),
    // Strikes that escalate and fade.
    ExtraAsTyped(".warn ", CmdWarn, 1, ".warn * [reason] - gives * a strike"),
    Extra(".strikes? ", M::Prefix, A::Remove, CmdStrikesQuery, 1, ".strikes? * - tells the strikes of *"),
    Extra(".pardon ", M::Prefix, A::Remove, CmdPardon, 1, ".pardon * - clears the strikes of *"),
    // The journal's last act on a member.
    ExtraAsTyped(".why ", CmdWhy, 1, ".why * - tells the last act on * and why"),
    // The bot's last act undone.
    Extra(".undo", M::Prefix, A::None, CmdUndo, 2, ".undo - undoes the bot's last act of the last 10m"),
    // The operators' channel. The four command words compare
    // case-sensitively on the text as typed; deop and unimmune are
    // recognised in any case. Eject and uneject are open to every operator
    // while the user owns the room.
    Operator(".eject ", M::Prefix, C::AsTyped, A::Remove, P::Operator, CmdEject),
    Operator(".uneject ", M::Prefix, C::AsTyped, A::Remove, P::Operator, CmdUneject),
    Operator(".op ", M::Prefix, C::AsTyped, A::Remove, P::OperatorMayOp, CmdOp),
    Operator(".imm ", M::Prefix, C::AsTyped, A::Remove, P::OperatorMayImm, CmdImm),
    Operator(".deop *", M::Pattern, C::Lowered, A::Tail, P::OperatorMayDeop, CmdDeop),
    Operator(".unimm *", M::Pattern, C::Lowered, A::Tail, P::OperatorMayUnimm, CmdUnimm),
}};

}  // namespace

std::span<const CommandRow> CommandTable() { return kTable; }

}  // namespace vantors
