// The interactive room's answers and refusals of room commands, what /who
// shows, the characters the client can carry.
#include "sim/room_answers.h"

#include <gtest/gtest.h>

#include <utility>

#include "base/virtual_clock.h"
#include "client/fake/fake_client.h"

namespace vantors::sim {
namespace {

class RoomCommands : public ::testing::Test {
 protected:
  RoomCommands() : loop_(clock_), client_(loop_, [](const std::string&) {}) {
    client_.SignOn("Owner");
    client_.OpenRoom("lobby");
    client_.SetOwner(true);
    client_.Join("Bobby");
  }
  ScriptCommand Cmd(const std::string& line) {
    ParseError error;
    auto cmd = ParseCommandLine(line, 0, false, error);
    EXPECT_TRUE(cmd) << line << ": " << error.message;
    return cmd.value_or(ScriptCommand{});
  }

  VirtualClock clock_;
  EventLoop loop_;
  FakeClient client_;
};

TEST_F(RoomCommands, RefusedWithTheReason) {
  const std::pair<const char*, const char*> cases[] = {
      {"join Bobby", "Bobby is in the room already"},
      {"join bob by", "bob by is in the room already"},  // case and spaces aside
      {"join Owner", "Owner is in the room already"},
      {"join Seventeen chars xx", "at most 16 characters"},
      {"join a!b", "cannot hold ':' or '!'"},
      {"signon  lead", "cannot start or end with a space"},
      {"part bobby", "bobby is not in the room"},  // the client parts exact names
      {"say Ghost: spam", "Ghost is not in the room (names are exact): '/join Ghost' first"},
      {"say bobby: hi", "bobby is not in the room"},
      {"wave 3 10 Seventeen chars: x", "'Seventeen chars01' cannot be a screen name: a screen name has at most 16"},
      {"click close", "the program is not running"},
      {"remove operators 1", "the program is not running"},
  };
  for (const auto& [line, why] : cases) {
    const std::string refusal = RefuseRoomCommand(Cmd(line), client_, nullptr);
    EXPECT_NE(refusal.find(why), std::string::npos) << line << " -> " << refusal;
  }
  client_.CloseRoom();
  EXPECT_NE(RefuseRoomCommand(Cmd("join Zed"), client_, nullptr).find("no chat room is open"), std::string::npos);
}

TEST_F(RoomCommands, EveryPlayedCommandAnswersWithOneLine) {
  for (const char* line : {"join Zed", "part Bobby", "banned Zed", "owner off", "signon Zed", "signoff", "room den",
                           "noroom", "transcript-clear", "modal", "msgbox", "imwindow", "set enter-delay 2",
                           "set enter-owner off", "set enter off", "set im-reply error", "set echo-delay 1",
                           "set send-limit 5/10", "set send-limit off", "wave 3 6 raid: hi",
                           "prompt boss", "prompt-dismiss", "start", "restart"}) {
    const ScriptCommand cmd = Cmd(line);
    EXPECT_TRUE(RefuseRoomCommand(cmd, client_, nullptr).empty()) << line;
    const std::string answer = AnswerRoomCommand(cmd, client_, nullptr);
    EXPECT_FALSE(answer.empty()) << line;
    EXPECT_EQ(answer.find('\n'), std::string::npos) << line;
  }
  EXPECT_EQ(AnswerRoomCommand(Cmd("join Zed"), client_, nullptr), "Zed joins the room");
  EXPECT_EQ(AnswerRoomCommand(Cmd("owner off"), client_, nullptr), "you no longer own the room");
  EXPECT_EQ(AnswerRoomCommand(Cmd("wave 3 6 raid: hi"), client_, nullptr),
            "3 members, raid01 to raid03, join over 6 s, each saying \"hi\"");
  EXPECT_EQ(AnswerRoomCommand(Cmd("set send-limit 5/10"), client_, nullptr),
            "the service now cuts you off the room past 5 of your lines in 10 s");
  // A say shows itself in the transcript.
  EXPECT_EQ(AnswerRoomCommand(Cmd("say Bobby: hi"), client_, nullptr), "");
}

TEST_F(RoomCommands, WhoShowsMembersEjectedAndIgnored) {
  client_.Banned("Zed");
  EXPECT_EQ(DescribeRoom(client_, "Owner"),
            (std::vector<std::string>{"in the room \"lobby\": Owner (you, owner), Bobby", "on its ejected list: Zed",
                                      "ignored: nobody"}));
  client_.CloseRoom();
  EXPECT_EQ(DescribeRoom(client_, "Owner"), (std::vector<std::string>{"no chat room is open"}));
}

TEST(CodePage, OnlyWhatTheClientCanCarry) {
  std::string why;
  for (const char* fits : {"plain", "Zoë café", "\u20ac5 \u2022 \u00a4", ""}) EXPECT_TRUE(FitsCodePage(fits, why)) << fits;
  EXPECT_FALSE(FitsCodePage("\u0141ukasz", why));
  EXPECT_EQ(why, "'\u0141', which code page 1252 lacks");
  EXPECT_FALSE(FitsCodePage("\xff\xfe", why));  // not UTF-8 at all
  EXPECT_NE(why.find("not UTF-8"), std::string::npos);
}

TEST(Ordinal, EnglishSuffixes) {
  EXPECT_EQ(Ordinal(1), "1st");
  EXPECT_EQ(Ordinal(2), "2nd");
  EXPECT_EQ(Ordinal(3), "3rd");
  EXPECT_EQ(Ordinal(5), "5th");
  EXPECT_EQ(Ordinal(11), "11th");
  EXPECT_EQ(Ordinal(12), "12th");
  EXPECT_EQ(Ordinal(22), "22nd");
}

}  // namespace
}  // namespace vantors::sim
