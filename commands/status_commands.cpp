// The owner's commands that set or tell the bot's status: the handle, idle
// mode, the counts, room recovery, and the end of the program.
#include "commands/status_commands.h"

#include "base/text.h"
#include "core/announce.h"
#include "core/bot.h"
#include "commands/help_list.h"
#include "enforcement/idle_announcer.h"
#include "enforcement/room_recovery.h"

namespace vantors {

namespace {

std::string HelpCount() { return Decimal(static_cast<long long>(HelpList().size())); }

std::string Count(const List& list) { return Decimal(static_cast<long long>(list.size())); }

}  // namespace

// The argument is taken as it comes (lowercased by the engine, untrimmed,
// possibly empty) and saved at once.
void CmdHandle(Bot& bot, const std::string& arg) {
  bot.SetHandle(arg);
  bot.WriteInfo("handle", arg);
  bot.Announce("new handle set to: <u><font color=#666666>" + arg + "<font color=#000000></u>");
}

void CmdHandleQuery(Bot& bot, const std::string&) {
  bot.Announce("your handle is: <u><font color=#666666>" + bot.handle() + "</u><font color=#000001>.");
}

// Idle again while idle replaces the reason; the announcer keeps its minute
// and the minute counter is left as it is.
void CmdIdle(Bot& bot, const std::string& arg) {
  bot.Announce(PersonLine(bot.handle(), "</u><font color=#000001> is goin idle."));
  bot.Get<IdleAnnouncer>().GoIdle(arg);
}

void CmdXidle(Bot& bot, const std::string&) {
  bot.Get<IdleAnnouncer>().Back();
  bot.Announce(PersonLine(bot.handle(), "</u><font color=#000001> is no longer idle."));
}

void CmdExit(Bot& bot, const std::string&) { bot.Shutdown(); }

void CmdCmdsQuery(Bot& bot, const std::string&) {
  bot.Announce(std::string(kBrandSplit) + " (<b><font color=#666666>" + HelpCount() +
               "</b><font color=#000001>) commands.");
}

void CmdAdv(Bot& bot, const std::string&) {
  bot.Announce(std::string(kBrandSplit) + ", <u><font color=#666666>advertise</u><font color=#000000>.");
  bot.Announce(OwnerLine(bot.handle(), "</u><font color=#000001>, commands: (<font color=#666666><b>" + HelpCount() +
                                           "</b><font color=#000001>), ejected: " + bot.ejected() + "."));
  bot.Announce("operators: (<font color=#666666><b>" + Count(bot.lists().Get(ListId::Operators)) +
               "</b><font color=#000001>), immuned: (<font color=#666666><b>" + Count(bot.lists().Get(ListId::Immune)) +
               "</b><font color=#000001>), <u><font color=#666666>norvale inc</u><font color=#000000>.");
}

void CmdEjectedQuery(Bot& bot, const std::string&) {
  bot.Announce(OwnerLine(bot.handle(), "</u><font color=#000001>, number ejected: (<font color=#666666><b>" +
                                           bot.ejected() + "</b><font color=#000001>)<i>!</i>"));
}

void CmdRecon(Bot& bot, const std::string&) {
  bot.Get<RoomRecovery>().SetRunning(true);
  bot.Announce(std::string(kBrandPlain) + "auto room recover on<i>!</i>");
}

void CmdRecoff(Bot& bot, const std::string&) {
  bot.Get<RoomRecovery>().SetRunning(false);
  bot.Announce(std::string(kBrandPlain) + "auto room recover off<i>!</i>");
}

}  // namespace vantors
