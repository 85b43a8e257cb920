// The in-memory client's own rules, where they have cases: how much
// transcript a capped client keeps, when the last line counts as a new one,
// when a sent line shows, what a room that is not the user's lets him do, and
// how the close control's confirmation goes.
#include "client/fake/fake_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/virtual_clock.h"
#include "client/client_links.h"

namespace vantors {
namespace {

struct FakeClientTest : ::testing::Test {
  VirtualClock clock;
  EventLoop loop{clock};
  std::vector<std::string> events;
  FakeClient client{loop, [this](const std::string& e) { events.push_back(e); }};

  FakeClientTest() {
    client.SignOn("Owner");
    client.OpenRoom("lobby");
    client.SetOwner(true);
  }
  const std::vector<std::string>& Transcript() const { return client.room()->transcript; }
  LineId LastLineNumber() { return client.ReadLastLine().id; }
};

TEST_F(FakeClientTest, ACappedTranscriptDropsItsOldestLinesCountedInTheClientsCodePage) {
  struct Case {
    std::size_t cap;
    std::vector<std::string> lines;
    std::vector<std::string> kept;
  };
  const std::vector<Case> cases = {
      // "aaa\rbbb\rccc" is 11 bytes: the separators count, the end has none.
      {11, {"aaa", "bbb", "ccc"}, {"aaa", "bbb", "ccc"}},
      {10, {"aaa", "bbb", "ccc"}, {"bbb", "ccc"}},
      // "é" is two bytes of UTF-8 but one of code page 1252.
      {7, {"ééé", "bbb"}, {"ééé", "bbb"}},
      // A single line longer than the cap goes as well.
      {2, {"aaa", "bbb"}, {}},
      {0, {"aaa", "bbb"}, {"aaa", "bbb"}},  // no cap
  };
  for (const Case& c : cases) {
    client.ClientClearsTranscript();
    client.settings().transcript_cap = c.cap;
    for (const std::string& line : c.lines) client.AddTranscriptLine(line);
    EXPECT_EQ(Transcript(), c.kept) << "cap " << c.cap;
  }
}

TEST_F(FakeClientTest, TheLastLineIsNumberedAfreshWhenItReadsDifferentlyAndKeepsItsNumberWhenOlderLinesGo) {
  client.AddTranscriptLine("bob:  one");
  const LineId one = LastLineNumber();
  client.AddTranscriptLine("bob:  one");
  const LineId again = LastLineNumber();
  EXPECT_NE(again, one) << "the same text said again is a new line";
  client.AppendToLastLine(" more");
  const LineId appended = LastLineNumber();
  EXPECT_NE(appended, again);
  client.TrimTranscript(1);
  EXPECT_EQ(LastLineNumber(), appended);
  EXPECT_EQ(client.ReadLastLine().text, "bob:  one more");
  client.TrimTranscript(5);
  EXPECT_EQ(LastLineNumber(), 0u);

  // The line is read up to its link, as the client shows it.
  client.AddTranscriptLine("bob:  see Link here");
  EXPECT_EQ(client.ReadLastLine().text, "bob:  see");
  events.clear();
  client.ClientClearsTranscript();
  EXPECT_EQ(LastLineNumber(), 0u);
  EXPECT_TRUE(events.empty()) << "the client's own clearing is no act of the bot";
  client.AddTranscriptLine("x");
  client.ClearTranscript();
  EXPECT_EQ(events, std::vector<std::string>{"transcript: cleared"});
}

TEST_F(FakeClientTest, ASentLineShowsAsTheUsersAfterTheEchoDelayOnlyInTheRoomItWasSentTo) {
  client.TypeIntoInput("half a line");
  client.SendChat("now");
  EXPECT_EQ(Transcript().back(), "Owner:  now");
  EXPECT_EQ(client.input_box(), "half a line") << "what the user had typed comes back";

  client.settings().echo_delay = 0.5;
  client.SendChat("later");
  EXPECT_EQ(Transcript().back(), "Owner:  now");
  loop.PumpUntil(loop.Now() + SecondsToMicros(0.49));
  EXPECT_EQ(Transcript().back(), "Owner:  now");
  loop.PumpUntil(loop.Now() + SecondsToMicros(0.02));
  EXPECT_EQ(Transcript().back(), "Owner:  later");

  client.SendChat("lost");
  client.CloseRoom();
  client.OpenRoom("lobby");  // the same title, another window
  loop.PumpUntil(loop.Now() + SecondsToMicros(1));
  EXPECT_TRUE(Transcript().empty()) << "an echo reached a room it was not sent to";
}

TEST_F(FakeClientTest, InARoomHeDoesNotOwnTheUsersControlsFindTheMemberButDoNothing) {
  client.Join("Bobby");
  client.Banned("Zed");
  EXPECT_EQ(client.RoomMemberNames(), std::vector<std::string>{"Bobby"}) << "the user's own entry is not listed";
  EXPECT_EQ(client.RoomMemberCount(), 2);
  client.SetOwner(false);
  events.clear();
  EXPECT_EQ(client.EjectMember("bob"), "Bobby");
  EXPECT_EQ(client.UnejectMember("zed"), "Zed");
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(client.RoomMemberNames(), std::vector<std::string>{"Bobby"});

  client.SetOwner(true);
  EXPECT_EQ(client.EjectMember("bob"), "Bobby");
  EXPECT_EQ(client.EjectMember("nobody"), "");
  EXPECT_EQ(events, std::vector<std::string>{"eject: Bobby"});
  EXPECT_EQ(client.EjectedMemberNames(), (std::vector<std::string>{"Zed", "Bobby"}));
}

TEST_F(FakeClientTest, TheCloseControlAsksTheOwnerAndAnOpenModalTakesTheAnswerInstead) {
  struct Case {
    bool owner;
    bool modal_open;
    std::vector<std::string> events;
    bool room_left;
  };
  const std::vector<Case> cases = {
      {true, false, {"closechat"}, false},
      {false, false, {}, true},  // no confirmation comes: the wait runs out
      {true, true, {"modal: answered"}, true},
  };
  for (const Case& c : cases) {
    client.OpenRoom("lobby");
    client.SetOwner(c.owner);
    if (c.modal_open) client.PutUpModal();
    events.clear();
    client.CloseChatRoom();
    EXPECT_EQ(events, c.events) << "owner " << c.owner << ", modal " << c.modal_open;
    EXPECT_EQ(client.room().has_value(), c.room_left);
  }
}

TEST_F(FakeClientTest, APrivateRoomLinkEntersTheRoomAfterTheClientsDelay) {
  client.settings().enter_delay = 1.0;
  client.settings().enter_owner = false;
  client.OpenKeyword(std::string(kPrivateRoomLinkPrefix) + "den");
  EXPECT_EQ(client.ChatRoomTitle(), "lobby");
  loop.PumpUntil(loop.Now() + SecondsToMicros(1));
  EXPECT_EQ(client.ChatRoomTitle(), "den");
  EXPECT_FALSE(client.IsRoomOwner());
  EXPECT_EQ(events, (std::vector<std::string>{"keyword: " + std::string(kPrivateRoomLinkPrefix) + "den",
                                              "enter: den"}));

  client.settings().enter = false;
  client.OpenKeyword(std::string(kPrivateRoomLinkPrefix) + "attic");
  client.OpenKeyword("aol://1234:other");
  loop.PumpUntil(loop.Now() + SecondsToMicros(2));
  EXPECT_EQ(client.ChatRoomTitle(), "den");
}

}  // namespace
}  // namespace vantors
