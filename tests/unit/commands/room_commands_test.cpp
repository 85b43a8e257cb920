// The private-room command against a client whose room window outlives the
// leave: the window that was left never counts as the room entered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/room_commands.h"
#include "tests/support/bot_room.h"

namespace vantors {
namespace {

// A client that is slow to close the room window: the leave is recorded but
// the window stays until the client enters another room.
class LingeringRoomClient : public FakeClient {
 public:
  using FakeClient::FakeClient;
  Yielding<void> LeaveChatRoom() override {
    left_ = true;
    return {};
  }
  bool left() const { return left_; }

 private:
  bool left_ = false;
};

// The bot in a room with Bobby, every timer of the start running.
class PrivateRoomTest : public ::testing::Test {
 protected:
  PrivateRoomTest() {
    room_.client().Join("Bobby");
    room_.bot().SetHandle("boss");
    room_.bot().Get<OwnerEngine>().SetRunning(true);
    room_.bot().Get<ClientWatch>().SetRunning(true);
  }

  double Seconds() const { return static_cast<double>(room_.Now()) / 1e6; }

  test_support::BotRoom<LingeringRoomClient> room_;
  Bot& bot_ = room_.bot();
  LingeringRoomClient& client_ = room_.client();
};

const std::string kOut = "<font color=#666666><u>boss</u><font color=#000001> is out to pr secret.";
const std::string kRolled = "<font color=#666666><u>boss</u><font color=#000001> rolled into secret.";

TEST_F(PrivateRoomTest, TheRoomLeftIsNotTheRoomEntered) {
  client_.settings().enter = false;
  CmdPr(bot_, "secret");
  EXPECT_TRUE(client_.left());
  // The old window was there all along; the wait ran to its bound.
  EXPECT_NEAR(Seconds(), 30.0, 0.011);
  EXPECT_EQ(room_.TakeSent(), std::vector<std::string>{kOut});
}

TEST_F(PrivateRoomTest, ANewRoomWindowEndsTheWait) {
  client_.settings().enter_delay = 2.5;
  CmdPr(bot_, "secret");
  EXPECT_NEAR(Seconds(), 2.5, 0.011);
  EXPECT_EQ(room_.TakeSent(), (std::vector<std::string>{kOut, kRolled}));
  EXPECT_EQ(client_.ChatRoomTitle().get(), "secret");
}

}  // namespace
}  // namespace vantors
