#pragma once
// What the interactive room answers to a room command ("/join Zed"): the
// reason it refuses one, or the one line that says what happened in the
// room; and what "/who" shows of the room.
#include <string>
#include <string_view>
#include <vector>

#include "scenario/script.h"

namespace vantors {
class Bot;
class FakeClient;
}  // namespace vantors

namespace vantors::sim {

// Why a command cannot be played as it stands (a name the client cannot
// hold, a member who is there already, no program to click on); empty when
// it can. Asked before the command is played.
std::string RefuseRoomCommand(const ScriptCommand& cmd, const FakeClient& client, Bot* bot);

// The line that says what the command does in the room, asked before it is
// played; empty for the commands whose effect shows by itself (a say, a
// dump, the state).
std::string AnswerRoomCommand(const ScriptCommand& cmd, const FakeClient& client, Bot* bot);

// The room as "/who" shows it: who is in it, who is on its ejected list,
// whom the user ignores. `me` is the user's screen name.
std::vector<std::string> DescribeRoom(const FakeClient& client, std::string_view me);

// The hint the room gives for a line said in it that the bot passes by in
// silence though it looks like a command: a line of the user's that starts
// with "." and matches no owner command, or a member's operator command
// while the operators' commands are off. Empty otherwise (and when the
// program is not running). `me` is the user's screen name.
std::string DotCommandHint(std::string_view sender, std::string_view text, std::string_view me, Bot* bot);

// Whether the client can carry `text`: every character is one of code page
// 1252, the client's and the list files' character set. Otherwise `why`
// names the first one that is not.
bool FitsCodePage(std::string_view text, std::string& why);

// "1st", "2nd", "3rd", "4th", … "11th", "21st".
std::string Ordinal(int n);

}  // namespace vantors::sim
