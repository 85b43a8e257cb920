#pragma once
// The handlers of the owner's dispatch table, grouped by what they act on.
#include <string>

namespace vantors {

class Bot;

// Members (moderation/owner_moderation_commands.cpp).
void CmdEject(Bot& bot, const std::string& arg);
void CmdUneject(Bot& bot, const std::string& arg);
void CmdImm(Bot& bot, const std::string& arg);
void CmdOp(Bot& bot, const std::string& arg);
void CmdIgnore(Bot& bot, const std::string& arg);
void CmdUnignore(Bot& bot, const std::string& arg);
void CmdDeop(Bot& bot, const std::string& arg);
void CmdUnimm(Bot& bot, const std::string& arg);
void CmdEnable(Bot& bot, const std::string& arg);
void CmdXenable(Bot& bot, const std::string& arg);

// The main window (core/window_commands.cpp).
void CmdMin(Bot& bot, const std::string& arg);
void CmdMax(Bot& bot, const std::string& arg);
void CmdHide(Bot& bot, const std::string& arg);
void CmdShow(Bot& bot, const std::string& arg);

// Status (core/status_commands.cpp).
void CmdHandle(Bot& bot, const std::string& arg);
void CmdHandleQuery(Bot& bot, const std::string& arg);
void CmdIdle(Bot& bot, const std::string& arg);
void CmdXidle(Bot& bot, const std::string& arg);
void CmdExit(Bot& bot, const std::string& arg);
void CmdCmdsQuery(Bot& bot, const std::string& arg);
void CmdAdv(Bot& bot, const std::string& arg);
void CmdEjectedQuery(Bot& bot, const std::string& arg);
void CmdRecon(Bot& bot, const std::string& arg);
void CmdRecoff(Bot& bot, const std::string& arg);

// The room and the client (core/room_commands.cpp).
void CmdPr(Bot& bot, const std::string& arg);
void CmdCloseChat(Bot& bot, const std::string& arg);
void CmdXim(Bot& bot, const std::string& arg);
void CmdImOn(Bot& bot, const std::string& arg);
void CmdImOff(Bot& bot, const std::string& arg);
void CmdHideWelcome(Bot& bot, const std::string& arg);
void CmdShowWelcome(Bot& bot, const std::string& arg);
void CmdClearChat(Bot& bot, const std::string& arg);
void CmdLink(Bot& bot, const std::string& arg);

// Lists (core/list_commands.cpp).
void CmdScrollOperators(Bot& bot, const std::string& arg);
void CmdScrollImmune(Bot& bot, const std::string& arg);
void CmdScrollAutoIgnore(Bot& bot, const std::string& arg);
void CmdScrollAutoEject(Bot& bot, const std::string& arg);
void CmdClearImmune(Bot& bot, const std::string& arg);
void CmdClearOperators(Bot& bot, const std::string& arg);
void CmdClearAutoIgnore(Bot& bot, const std::string& arg);
void CmdClearAutoEject(Bot& bot, const std::string& arg);
void CmdClearPermEject(Bot& bot, const std::string& arg);
void CmdClearPermIgnore(Bot& bot, const std::string& arg);
void CmdAddAutoEject(Bot& bot, const std::string& arg);
void CmdAddAutoIgnore(Bot& bot, const std::string& arg);
void CmdAddPermEject(Bot& bot, const std::string& arg);
void CmdAddPermIgnore(Bot& bot, const std::string& arg);
void CmdRemovePermIgnore(Bot& bot, const std::string& arg);
void CmdRemovePermEject(Bot& bot, const std::string& arg);

// List windows and watchers (core/watcher_commands.cpp).
void CmdShowAutoEject(Bot& bot, const std::string& arg);
void CmdHideAutoEject(Bot& bot, const std::string& arg);
void CmdShowAutoIgnore(Bot& bot, const std::string& arg);
void CmdHideAutoIgnore(Bot& bot, const std::string& arg);
void CmdShowPermEject(Bot& bot, const std::string& arg);
void CmdHidePermEject(Bot& bot, const std::string& arg);
void CmdShowPermIgnore(Bot& bot, const std::string& arg);
void CmdHidePermIgnore(Bot& bot, const std::string& arg);
void CmdAutoEjectOn(Bot& bot, const std::string& arg);
void CmdAutoEjectOff(Bot& bot, const std::string& arg);
void CmdAutoIgnoreOn(Bot& bot, const std::string& arg);
void CmdAutoIgnoreOff(Bot& bot, const std::string& arg);
void CmdPermEjectOn(Bot& bot, const std::string& arg);
void CmdPermEjectOff(Bot& bot, const std::string& arg);
void CmdPermIgnoreOn(Bot& bot, const std::string& arg);
void CmdPermIgnoreOff(Bot& bot, const std::string& arg);
void CmdAutoEjectQuery(Bot& bot, const std::string& arg);
void CmdAutoIgnoreQuery(Bot& bot, const std::string& arg);

// Operator permissions (core/permission_commands.cpp).
void CmdAllowOp(Bot& bot, const std::string& arg);
void CmdXallowOp(Bot& bot, const std::string& arg);
void CmdAllowImm(Bot& bot, const std::string& arg);
void CmdXallowImm(Bot& bot, const std::string& arg);
void CmdAllowDeop(Bot& bot, const std::string& arg);
void CmdXallowDeop(Bot& bot, const std::string& arg);
void CmdAllowUnimm(Bot& bot, const std::string& arg);
void CmdXallowUnimm(Bot& bot, const std::string& arg);
void CmdAllowAll(Bot& bot, const std::string& arg);
void CmdXallowAll(Bot& bot, const std::string& arg);

}  // namespace vantors
