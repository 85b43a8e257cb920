// The in-memory client's own rules, where they have cases: how much
// transcript a capped client keeps, when the last line counts as a new one,
// when a sent line shows, what a room that is not the user's lets him do, and
// how the close control's confirmation goes.
//
// And where it lets the loop run: at each walk the Windows client makes over
// the client's windows, before the read or act that follows it, and at the
// pauses; never in an operation that walks nothing.
#include "client/fake/fake_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/event_loop.h"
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

// ---- Yields ----------------------------------------------------------------

struct Room {
  VirtualClock clock;
  EventLoop loop{clock};
  std::vector<std::string> events;
  FakeClient client{loop, [this](const std::string& e) { events.push_back(e); }};

  Room() {
    client.SignOn("Owner");
    client.OpenRoom("lobby");
    client.SetOwner(true);
    client.Join("Bobby");
    client.AddTranscriptLine("Bobby:  hi");
  }

  // Runs `op` with an event of the bot due now that changes the room by
  // `meanwhile`; true when that event ran before the operation returned.
  bool RanInside(const std::function<void()>& op, const std::function<void()>& meanwhile = [] {}) {
    bool ran = false;
    loop.Post(loop.Now(), 0, [&] {
      ran = true;
      meanwhile();
    });
    op();
    const bool inside = ran;
    loop.PumpUntil(loop.Now());
    return inside;
  }
};

TEST(FakeClientYields, EachWalkGivesOneTurnAndOnlyTheWalksDo) {
  struct Case {
    const char* op;
    std::function<void(FakeClient&)> run;
    std::uint64_t turns;
  };
  const std::vector<Case> cases = {
      {"FindChatRoom", [](FakeClient& c) { c.FindChatRoom(); }, 1},
      {"ChatRoomTitle", [](FakeClient& c) { c.ChatRoomTitle(); }, 1},
      {"SendChat", [](FakeClient& c) { c.SendChat("hello"); }, 1},
      {"RoomMemberNames", [](FakeClient& c) { c.RoomMemberNames(); }, 1},
      {"EjectedMemberNames", [](FakeClient& c) { c.EjectedMemberNames(); }, 1},
      {"IsRoomOwner", [](FakeClient& c) { c.IsRoomOwner(); }, 1},
      {"FindWelcomeWindow", [](FakeClient& c) { c.FindWelcomeWindow(); }, 1},
      {"CloseInstantMessage", [](FakeClient& c) { c.CloseInstantMessage(); }, 1},
      // Show the list, read it, select and act; the message box is not up.
      {"EjectMember found", [](FakeClient& c) { c.EjectMember("bob"); }, 3},
      {"EjectMember nobody", [](FakeClient& c) { c.EjectMember("zed"); }, 2},
      {"UnejectMember nobody", [](FakeClient& c) { c.UnejectMember("zed"); }, 2},
      {"ToggleMemberIgnore", [](FakeClient& c) { c.ToggleMemberIgnore("Bobby"); }, 2},
      {"ToggleMemberIgnore nobody", [](FakeClient& c) { c.ToggleMemberIgnore("zed"); }, 1},
      {"ClearTranscript", [](FakeClient& c) { c.ClearTranscript(); }, 1},
      {"LeaveChatRoom", [](FakeClient& c) { c.LeaveChatRoom(); }, 1},
      // No walk at all.
      {"ReadLastLine", [](FakeClient& c) { c.ReadLastLine(); }, 0},
      {"UserScreenName", [](FakeClient& c) { c.UserScreenName(); }, 0},
      {"RoomMemberCount", [](FakeClient& c) { c.RoomMemberCount(); }, 0},
      {"OpenKeyword", [](FakeClient& c) { c.OpenKeyword("aol://2719:2-2-x"); }, 0},
      {"ShowClientWindow", [](FakeClient& c) { c.ShowClientWindow(ClientWindow{FakeClient::kWelcomeWindow}); }, 0},
      {"CloseToolbarGlyph", [](FakeClient& c) { c.CloseToolbarGlyph(); }, 0},
      {"SendInstantMessage", [](FakeClient& c) { c.SendInstantMessage("Bobby", "hi"); }, 0},
      {"DismissClientModal", [](FakeClient& c) { c.DismissClientModal(); }, 0},
  };
  for (const Case& c : cases) {
    Room fresh;
    const std::uint64_t before = fresh.client.turns();
    const bool inside = fresh.RanInside([&] { c.run(fresh.client); });
    EXPECT_EQ(fresh.client.turns() - before, c.turns) << c.op;
    EXPECT_EQ(inside, c.turns > 0) << c.op;
  }
}

TEST(FakeClientYields, TheTurnComesBeforeWhatTheWalkLeadsTo) {
  Room room;
  FakeClient& client = room.client;
  // The room is read after the walk that finds it.
  std::vector<std::string> names;
  EXPECT_TRUE(room.RanInside([&] { names = client.RoomMemberNames(); }, [&] { client.Join("Zed"); }));
  EXPECT_EQ(names, (std::vector<std::string>{"Bobby", "Zed"}));
  bool owner = true;
  EXPECT_TRUE(room.RanInside([&] { owner = client.IsRoomOwner(); }, [&] { client.SetOwner(false); }));
  EXPECT_FALSE(owner);
  client.SetOwner(true);
  // A member who leaves while the people list is being shown is not there
  // when it is read.
  std::string acted = "?";
  EXPECT_TRUE(room.RanInside([&] { acted = client.EjectMember("bob"); }, [&] { client.Part("Bobby"); }));
  EXPECT_EQ(acted, "");
  EXPECT_EQ(std::count(room.events.begin(), room.events.end(), "eject: Bobby"), 0);
  // An announcement goes into whatever room the walk found.
  room.events.clear();
  EXPECT_TRUE(room.RanInside([&] { client.SendChat("hello"); }, [&] { client.CloseRoom(); }));
  EXPECT_TRUE(room.events.empty());
}

TEST(FakeClientYields, WalksThatFindNoWindowGiveNoTurn) {
  Room room;
  FakeClient& client = room.client;
  // Signed off with no room and no conversation, the client shows only its
  // own window: a walk from the second one finds nothing to look at.
  client.CloseRoom();
  client.SignOff();
  const std::uint64_t before = client.turns();
  EXPECT_FALSE(room.RanInside([&] { client.FindWelcomeWindow(); }));
  EXPECT_FALSE(room.RanInside([&] { client.CloseInstantMessage(); }));
  EXPECT_EQ(client.turns(), before);
  EXPECT_TRUE(room.RanInside([&] { client.FindChatRoom(); }));
  // The message box's walk is made only when one is up.
  client.OpenRoom("lobby");
  client.SetOwner(true);
  client.Join("Bobby");
  client.PutUpMessageBox();
  const std::uint64_t at_eject = client.turns();
  client.EjectMember("bob");
  EXPECT_EQ(client.turns() - at_eject, 4u);
}

}  // namespace
}  // namespace vantors
