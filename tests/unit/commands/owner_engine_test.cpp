// The owner engine's tick: one read of the last line, the owner test, the
// settle step with the line gate.
#include "commands/owner_engine.h"

#include <gtest/gtest.h>

#include <deque>

#include "base/virtual_clock.h"
#include "client/fake/fake_chat_line_source.h"
#include "client/fake/fake_client.h"
#include "core/bot.h"
#include "commands/bot_handlers.h"
#include "ui/fake/recording_windows.h"

namespace vantors {
namespace {

// A client whose last line changes with every read, as a real transcript can
// between two reads.
class ShiftingClient : public FakeClient {
 public:
  using FakeClient::FakeClient;
  LastLine ReadLastLine() override {
    ++reads;
    if (lines.empty()) return {};
    std::string line = lines.front();
    if (lines.size() > 1) lines.pop_front();
    return LastLine{line, 0};
  }
  std::deque<std::string> lines;
  int reads = 0;
};

struct EngineTest : ::testing::Test {
  VirtualClock backend;
  EventLoop loop{backend};
  std::vector<std::string> events;
  ShiftingClient client{loop, [this](const std::string& e) { events.push_back(e); }};
  RecordingWindows::Answers answers;
  RecordingWindows windows{[this](const std::string& e) { events.push_back(e); }, answers};
  FakeChatLineSource lines{loop, client, loop.NewTag()};
  Bot bot{BotPorts{loop, client, windows, lines, "/nonexistent"}, StandardHandlers()};

  EngineTest() {
    client.SignOn("Owner");
    client.OpenRoom("lobby");
  }
};

TEST_F(EngineTest, ReadsTheLastLineOncePerTick) {
  client.lines = {"Owner:  hello"};
  OwnerEngineTick(bot);
  OwnerEngineTick(bot);
  EXPECT_EQ(client.reads, 2);
}

TEST_F(EngineTest, AMemberLineNeverPairsWithTheOwnersName) {
  // Read as two lines, the text of the first and the sender of the second
  // would make a member's command the owner's.
  client.lines = {"Bobby:  .xidle", "Owner:  chatting"};
  OwnerEngineTick(bot);
  EXPECT_TRUE(bot.GateOpen());
  EXPECT_EQ(loop.Now(), 0) << "no settle step ran";
}

TEST_F(EngineTest, AnOwnerCommandIsFollowedByItsSettleStep) {
  client.lines = {"OWNER:  .XIDLE"};
  bool closed_during_settle = false;
  loop.Post(500000, 0, [&] { closed_during_settle = !bot.GateOpen(); });
  OwnerEngineTick(bot);
  EXPECT_TRUE(closed_during_settle);
  EXPECT_TRUE(bot.GateOpen());
  EXPECT_GE(loop.Now(), 1000000);
}

TEST_F(EngineTest, PatternRowsHaveNoSettleStep) {
  client.lines = {"Owner:  .deop nobody"};
  OwnerEngineTick(bot);
  EXPECT_EQ(loop.Now(), 0);
  EXPECT_TRUE(bot.GateOpen());
}

TEST_F(EngineTest, AClosedGateHidesEveryCommand) {
  const GateHold hold(bot);
  client.lines = {"Owner:  .xidle"};
  OwnerEngineTick(bot);
  EXPECT_EQ(loop.Now(), 0);
}

TEST_F(EngineTest, NotSignedOnNothingIsTheOwners) {
  client.SignOff();
  client.lines = {"Owner:  .xidle"};
  OwnerEngineTick(bot);
  EXPECT_EQ(loop.Now(), 0);
}

}  // namespace
}  // namespace vantors
