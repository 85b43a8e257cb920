// The owner's commands that drive the chat client: the private room, the
// close-chat control, instant messages, the Welcome window, the transcript
// and links.
#include "commands/room_commands.h"

#include "base/event_loop.h"
#include "client/chat_client.h"
#include "client/client_links.h"
#include "core/announce.h"
#include "core/bot.h"
#include "core/journal_acts.h"

namespace vantors {

namespace {

// How long ".pr " waits for the client to enter the room, and how often it
// looks while the event loop runs in between.
constexpr double kPrivateRoomWaitSeconds = 30.0;
constexpr double kPrivateRoomLookSeconds = 0.01;

std::string OwnerSays(Bot& bot, std::string_view rest) { return OwnerLine(bot.handle(), rest); }

// Waits until the client shows a chat room window other than `left`, the
// window that was open before the bot left it. The window that was left does
// not count: the client may still be tearing it down when the first look
// comes, and finding it would report a room the client never entered. Answers
// false when no such room appeared within the bound.
bool WaitForNewRoom(Bot& bot, ClientWindow left) {
  ChatClient& client = bot.client();
  return bot.loop().WaitFor(
      [&] {
        const ClientWindow room = client.FindChatRoom();
        return !room.IsNull() && room != left;
      },
      kPrivateRoomWaitSeconds, kPrivateRoomLookSeconds);
}

}  // namespace

// Leaves the room, opens the private room's link and waits for the client to
// enter it; when it has not entered within the bound the command ends
// without the "rolled into" line.
void CmdPr(Bot& bot, const std::string& arg) {
  ChatClient& client = bot.client();
  bot.Announce(PersonLine(bot.handle(), "</u><font color=#000001> is out to pr " + arg + "."));
  const ClientWindow left = client.FindChatRoom();
  client.LeaveChatRoom();
  client.OpenKeyword(std::string(kPrivateRoomLinkPrefix) + arg);
  if (!WaitForNewRoom(bot, left)) {
    bot.journal().RecordAct(journal::kPrivateRoom, arg, "not entered within 30 s");
    return;
  }
  bot.journal().RecordAct(journal::kPrivateRoom, arg, "entered");
  bot.Announce(PersonLine(bot.handle(), "</u><font color=#000001> rolled into " + arg + "."));
}

void CmdCloseChat(Bot& bot, const std::string&) {
  bot.Announce(OwnerSays(bot, "</u><font color=#000001>, closing chat<i>!</i>"));
  bot.client().CloseChatRoom();
}

void CmdXim(Bot& bot, const std::string&) {
  bot.Announce(OwnerSays(bot, "</u><font color=#000001>, closed im<i>!</i>"));
  bot.client().CloseInstantMessage();
}

void CmdImOn(Bot& bot, const std::string&) {
  bot.Announce(OwnerSays(bot, "</u><font color=#000001>, turned im's on<i>!</i>"));
  SetInstantMessages(bot.client(), true);
}

void CmdImOff(Bot& bot, const std::string&) {
  bot.Announce(OwnerSays(bot, "</u><font color=#000001>, turned im's off<i>!</i>"));
  SetInstantMessages(bot.client(), false);
}

void CmdHideWelcome(Bot& bot, const std::string&) {
  bot.Announce(std::string(kBrandUnderlined) + "welcome window hidded<i>!</i>");
  ChatClient& client = bot.client();
  client.HideClientWindow(client.FindWelcomeWindow());
}

void CmdShowWelcome(Bot& bot, const std::string&) {
  bot.Announce(std::string(kBrandUnderlined) + "welcome window showing<i>!</i>");
  ChatClient& client = bot.client();
  client.ShowClientWindow(client.FindWelcomeWindow());
}

// The transcript is cleared first, so the line is the first one after it.
void CmdClearChat(Bot& bot, const std::string&) {
  bot.client().ClearTranscript();
  bot.Announce(std::string(kBrandUnderlined) + "chat cleared<i>!</i>");
}

// The argument keeps the two spaces in front that the engine's link rule
// leaves there, in both places.
void CmdLink(Bot& bot, const std::string& arg) {
  bot.Announce(std::string(kBrandUnderlined) + "linking:<a . href=" + arg + "></u>" + arg + "<i>!</i>");
}

}  // namespace vantors
