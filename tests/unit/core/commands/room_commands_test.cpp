// The private-room command against a client whose room window outlives the
// leave: the window that was left never counts as the room entered.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "base/virtual_clock.h"
#include "client/fake/fake_chat_line_source.h"
#include "client/fake/fake_client.h"
#include "core/announce.h"
#include "core/bot.h"
#include "core/commands/bot_handlers.h"
#include "core/commands/room_commands.h"
#include "ui/fake/recording_windows.h"

namespace vantors {
namespace {

// Virtual time: waiting jumps the clock to the deadline.
// A client that is slow to close the room window: the leave is recorded but
// the window stays until the client enters another room.
class LingeringRoomClient : public FakeClient {
 public:
  using FakeClient::FakeClient;
  void LeaveChatRoom() override { left_ = true; }
  bool left() const { return left_; }

 private:
  bool left_ = false;
};

class PrivateRoomTest : public ::testing::Test {
 protected:
  PrivateRoomTest()
      : folder_(MakeFolder()),
        loop_(backend_),
        client_(loop_, [this](const std::string& e) { events_.push_back(e); }),
        windows_([this](const std::string& e) { events_.push_back(e); }, answers_),
        lines_(loop_, client_, 1),
        bot_(BotPorts{loop_, client_, windows_, lines_, folder_.string()}, StandardHandlers()) {
    client_.SignOn("Owner");
    client_.OpenRoom("lobby");
    client_.SetOwner(true);
    client_.Join("Bobby");
    bot_.state().form1.lblHandle = "boss";
  }
  ~PrivateRoomTest() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  static std::filesystem::path MakeFolder() {
    static int n = 0;
    auto path = std::filesystem::temp_directory_path() /
                ("vantors-owner-pr-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::filesystem::create_directories(path);
    return path;
  }

  // The bodies the bot sent, without the announcement prefix.
  std::vector<std::string> Sent() const {
    std::vector<std::string> sent;
    const std::string head = "send: " + std::string(kAnnouncementPrefix);
    for (const auto& e : events_) {
      if (e.starts_with(head)) sent.push_back(e.substr(head.size()));
    }
    return sent;
  }

  double Seconds() const { return static_cast<double>(loop_.Now()) / 1e6; }

  std::filesystem::path folder_;
  VirtualClock backend_;
  EventLoop loop_;
  std::vector<std::string> events_;
  LingeringRoomClient client_;
  RecordingWindows::Answers answers_;
  RecordingWindows windows_;
  FakeChatLineSource lines_;
  Bot bot_;
};

const std::string kOut = "<font color=#666666><u>boss</u><font color=#000001> is out to pr secret.";
const std::string kRolled = "<font color=#666666><u>boss</u><font color=#000001> rolled into secret.";

TEST_F(PrivateRoomTest, TheRoomLeftIsNotTheRoomEntered) {
  client_.settings().enter = false;
  CmdPr(bot_, "secret");
  EXPECT_TRUE(client_.left());
  // The old window was there all along; the wait ran to its bound.
  EXPECT_NEAR(Seconds(), 30.0, 0.011);
  EXPECT_EQ(Sent(), std::vector<std::string>{kOut});
}

TEST_F(PrivateRoomTest, ANewRoomWindowEndsTheWait) {
  client_.settings().enter_delay = 2.5;
  CmdPr(bot_, "secret");
  EXPECT_NEAR(Seconds(), 2.5, 0.011);
  EXPECT_EQ(Sent(), (std::vector<std::string>{kOut, kRolled}));
  EXPECT_EQ(client_.ChatRoomTitle(), "secret");
}

}  // namespace
}  // namespace vantors
