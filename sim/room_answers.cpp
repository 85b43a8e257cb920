#include "sim/room_answers.h"

#include <algorithm>

#include "base/codepage.h"
#include "base/text.h"
#include "client/fake/fake_client.h"
#include "commands/command_rules.h"
#include "moderation/operator_channel.h"
#include "core/bot.h"
#include "sim/interactive.h"

namespace vantors::sim {

namespace {

// The service compares screen names ignoring case and spaces.
std::string NameKey(std::string_view name) {
  std::string out;
  for (char c : Lowercase(name)) {
    if (c != ' ') out += c;
  }
  return out;
}

bool InRoom(const FakeRoom& room, std::string_view name) {
  return std::any_of(room.people.begin(), room.people.end(),
                     [&](const FakeMember& m) { return NameKey(m.name) == NameKey(name); });
}

bool Present(const FakeRoom& room, std::string_view name) {
  return std::any_of(room.people.begin(), room.people.end(), [&](const FakeMember& m) { return m.name == name; });
}

struct ListWords {
  std::string_view list;      // the scenario's name of the list
  std::string_view entry;     // one entry
  std::string_view entries;   // the list
};

constexpr ListWords kLists[] = {
    {"operators", "operator", "operators"},
    {"immune", "immune member", "immune members"},
    {"aeject", "auto eject phrase", "auto eject phrases"},
    {"aignore", "auto ignore phrase", "auto ignore phrases"},
};

ListId ListByName(std::string_view name) {
  if (name == "operators") return ListId::Operators;
  if (name == "immune") return ListId::Immune;
  if (name == "aeject") return ListId::AutoEject;
  return ListId::AutoIgnore;
}

std::string RemoveAnswer(const ScriptCommand& cmd, Bot& bot) {
  const ListWords* words = &kLists[0];
  for (const auto& w : kLists) {
    if (w.list == cmd.name) words = &w;
  }
  const List& list = bot.lists().Get(ListByName(cmd.name));
  if (cmd.number < 1 || static_cast<std::size_t>(cmd.number) > list.size()) {
    return "there is no " + Ordinal(cmd.number) + " " + std::string(words->entry) + " (the list holds " +
           std::to_string(list.size()) + ")";
  }
  return "you choose \"remove\" on the " + Ordinal(cmd.number) + " " + std::string(words->entry) + ", " +
         list[static_cast<std::size_t>(cmd.number) - 1];
}

std::string OnOff(bool on, std::string_view yes, std::string_view no) { return std::string(on ? yes : no); }

// The description of a command in the scenario language's own summary, for
// a command this room has no words of its own for.
std::string SummaryOf(const std::string& word) {
  for (const std::string& help : CommandSummary()) {
    if (!help.starts_with(word + " ")) continue;
    const std::size_t gap = help.find("  ");
    if (gap == std::string::npos) break;
    const std::size_t text = help.find_first_not_of(' ', gap);
    if (text != std::string::npos) return help.substr(text);
  }
  return word;
}

}  // namespace

std::string Ordinal(int n) {
  const int last_two = n % 100;
  const char* suffix = "th";
  if (last_two < 11 || last_two > 13) {
    if (n % 10 == 1) suffix = "st";
    else if (n % 10 == 2) suffix = "nd";
    else if (n % 10 == 3) suffix = "rd";
  }
  return std::to_string(n) + suffix;
}

bool FitsCodePage(std::string_view text, std::string& why) {
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t len = 1;
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead >= 0xF0) len = 4;
    else if (lead >= 0xE0) len = 3;
    else if (lead >= 0xC0) len = 2;
    const std::string_view ch = text.substr(i, len);
    if (lead >= 0x80 && Cp1252ToUtf8(Utf8ToCp1252(ch)) != ch) {
      why = lead < 0xC0 || ch.size() < len ? "bytes that are not UTF-8 text"
                                           : "'" + std::string(ch) + "', which code page 1252 lacks";
      return false;
    }
    i += len;
  }
  return true;
}

std::string DotCommandHint(std::string_view sender, std::string_view text, std::string_view me, Bot* bot) {
  if (bot == nullptr || !text.starts_with('.')) return {};
  const std::string lowered = Lowercase(text);
  if (NameKey(sender) == NameKey(me)) {
    if (FindCommand(text, Sender::Owner)) return {};
    return "no command '" + std::string(text.substr(0, text.find(' '))) + "'; /commands lists them";
  }
  // The operators' commands, as their channel reads them.
  constexpr std::string_view kOperatorCommands[] = {".eject ", ".uneject ", ".op ", ".imm ", ".deop ", ".unimm "};
  const bool operator_command = std::any_of(std::begin(kOperatorCommands), std::end(kOperatorCommands),
                                            [&](std::string_view c) { return lowered.starts_with(c); });
  if (operator_command && !bot->Get<OperatorChannel>().On()) return "operators' commands are off; '.enable' turns them on";
  return {};
}

std::string RefuseRoomCommand(const ScriptCommand& cmd, const FakeClient& client, Bot* bot) {
  const std::string& w = cmd.word;
  std::string why;
  if (w == "join" || w == "signon" || w == "banned") {
    if (!CheckScreenName(cmd.arg, why)) return "'" + cmd.arg + "' cannot be a screen name: " + why;
  }
  if (w == "say" && !CheckScreenName(cmd.name, why)) return "'" + cmd.name + "' cannot be a screen name: " + why;
  if (w == "wave") {
    // Each member of the wave joins as `join` would have him.
    for (const WaveMember& member : WaveMembers(cmd)) {
      if (!CheckScreenName(member.name, why)) return "'" + member.name + "' cannot be a screen name: " + why;
      if (client.room() && InRoom(*client.room(), member.name)) return member.name + " is in the room already";
    }
  }
  const auto& room = client.room();
  if (w == "join" && room && InRoom(*room, cmd.arg)) return cmd.arg + " is in the room already";
  if (w == "part" && room && !Present(*room, cmd.arg)) return cmd.arg + " is not in the room (names are exact)";
  // A member speaks only from inside the room, as the bot expects of every
  // sender it acts on.
  if (w == "say" && room && !Present(*room, cmd.name)) {
    return cmd.name + " is not in the room (names are exact): '/join " + cmd.name + "' first";
  }
  if (w == "start" && bot) return "the program is running already";
  if ((w == "click" || w == "remove" || w == "state") && !bot) return "the program is not running ('/start' starts it)";
  const bool needs_room = w == "join" || w == "wave" || w == "part" || w == "banned" || w == "owner" || w == "say" ||
                          w == "line" || w == "transcript-clear";
  if (needs_room && !room) return "no chat room is open ('/room TITLE' opens one)";
  return {};
}

std::string AnswerRoomCommand(const ScriptCommand& cmd, const FakeClient& client, Bot* bot) {
  const std::string& w = cmd.word;
  const std::string& a = cmd.arg;
  if (w == "say" || w == "line" || w == "dump" || w == "state") return {};
  if (w == "join") return a + " joins the room";
  if (w == "part") return a + " leaves the room";
  if (w == "banned") return a + " is put on the room's ejected list";
  if (w == "owner") return OnOff(cmd.flag, "you own the room: its owner's controls show", "you no longer own the room");
  if (w == "signon") return "you are signed on as " + a + ": the Welcome window reads \"Welcome, " + a + "!\"";
  if (w == "signoff") return "you are signed off: the bot reads your screen name as \"[not online]\"";
  if (w == "room") {
    return "a new chat room \"" + a + "\" opens in place of " +
           (client.room() ? "\"" + client.room()->title + "\"" : std::string("none")) +
           ": an empty transcript, only you in it, and you do not own it";
  }
  if (w == "noroom") return client.room() ? "the chat room window closes" : "no chat room is open: nothing closes";
  if (w == "transcript-clear") return "the client empties the transcript";
  if (w == "modal") return "the client puts up its modal message (one button)";
  if (w == "msgbox") return "the client puts up an \"America Online\" message box";
  if (w == "imwindow") return "an instant-message window opens";
  if (w == "set enter-delay") return "a private-room link now enters its room after " + a + " s";
  if (w == "set enter-owner") {
    return OnOff(cmd.flag, "a room entered by a link now gives you its owner's controls",
                 "a room entered by a link no longer gives you its owner's controls");
  }
  if (w == "set enter") return OnOff(cmd.flag, "private-room links enter a room again", "private-room links no longer enter a room");
  if (w == "set im-reply") {
    return OnOff(cmd.flag, "instant messages go out", "instant messages now fail with an \"America Online\" message box");
  }
  if (w == "set echo-delay") return "a line you send now shows in the transcript after " + a + " s";
  if (w == "set send-limit") {
    if (cmd.number == 0) return "the service no longer limits how fast you send";
    return "the service now cuts you off the room past " + std::to_string(cmd.number) + " of your lines in " +
           a.substr(a.find('/') + 1) + " s";
  }
  if (w == "wave") {
    const auto members = WaveMembers(cmd);
    return std::to_string(members.size()) + " members, " + members.front().name + " to " + members.back().name +
           ", join over " + a.substr(a.find(' ') + 1, a.find(' ', a.find(' ') + 1) - a.find(' ') - 1) +
           " s, each saying \"" + cmd.text + "\"";
  }
  if (w == "prompt") return "the next handle prompt will be answered \"" + a + "\"";
  if (w == "prompt-dismiss") return "the next handle prompt will be dismissed";
  if (w == "start") return "the program starts";
  if (w == "restart") return bot ? "the program ends and starts again over the same folder" : "the program starts";
  if (w == "click") return a == "close" ? "you click the main window's \"x\"" : "you click the main window's \"-\"";
  if (w == "remove" && bot) return RemoveAnswer(cmd, *bot);
  return SummaryOf(w);
}

std::vector<std::string> DescribeRoom(const FakeClient& client, std::string_view me) {
  const auto& room = client.room();
  if (!room) return {"no chat room is open"};
  std::string people, ignored;
  for (const FakeMember& m : room->people) {
    if (!people.empty()) people += ", ";
    people += m.name;
    if (client.signed_on() && m.name == me) people += room->owner ? " (you, owner)" : " (you)";
    if (m.ignored) ignored += (ignored.empty() ? "" : ", ") + m.name;
  }
  std::string ejected;
  for (const std::string& name : room->ejected) ejected += (ejected.empty() ? "" : ", ") + name;
  return {
      "in the room \"" + room->title + "\": " + (people.empty() ? "nobody" : people),
      "on its ejected list: " + (ejected.empty() ? std::string("nobody") : ejected),
      "ignored: " + (ignored.empty() ? std::string("nobody") : ignored),
  };
}

}  // namespace vantors::sim
