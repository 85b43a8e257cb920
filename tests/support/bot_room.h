#pragma once
// A bot in a room on the virtual clock, for the tests of one handler: the
// in-memory client (or a test's own kind of it) signed on as "Owner" and
// owning "lobby", the recording windows, and an application folder of its
// own; the handle and the ejected counter are left empty. Only the handler
// under test runs: the timers that tick from the start are stopped.
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/event_loop.h"
#include "base/virtual_clock.h"
#include "client/fake/fake_chat_line_source.h"
#include "client/fake/fake_client.h"
#include "core/announce.h"
#include "core/bot.h"
#include "commands/owner_engine.h"
#include "commands/standard_features.h"
#include "enforcement/client_watch.h"
#include "tests/support/temp_folder.h"
#include "ui/fake/recording_windows.h"

namespace vantors::test_support {

template <class Client = FakeClient>
class BotRoom {
 public:
  explicit BotRoom(Dice dice = Dice())
      : folder_("vantors-bot-room"),
        loop_(backend_),
        client_(loop_, [this](const std::string& e) { events_.push_back(e); }),
        windows_([this](const std::string& e) { events_.push_back(e); }, answers_),
        lines_(loop_, client_, loop_.NewTag()),
        bot_(BotPorts{loop_, client_, windows_, lines_, folder_.string()}, ComposeStandardFeatures, std::move(dice)) {
    client_.SignOn("Owner");
    client_.OpenRoom("lobby");
    client_.SetOwner(true);
    bot_.Get<OwnerEngine>().SetRunning(false);
    bot_.Get<ClientWatch>().SetRunning(false);
  }

  Bot& bot() { return bot_; }
  Client& client() { return client_; }
  EventLoop& loop() { return loop_; }
  Micros Now() const { return loop_.Now(); }
  // Every event since the last call, announcements without their prefix.
  std::vector<std::string> TakeEvents() {
    std::vector<std::string> out;
    const std::string head = "send: " + std::string(kAnnouncementPrefix);
    for (const auto& e : events_) out.push_back(e.starts_with(head) ? "say: " + e.substr(head.size()) : e);
    events_.clear();
    return out;
  }
  // The bodies of the announcements since the last call, without the prefix;
  // the other events are dropped.
  std::vector<std::string> TakeSent() {
    std::vector<std::string> sent;
    const std::string head = "send: " + std::string(kAnnouncementPrefix);
    for (const auto& e : events_) {
      if (e.starts_with(head)) sent.push_back(e.substr(head.size()));
    }
    events_.clear();
    return sent;
  }
  // A file of the application folder, whole.
  std::string ReadFile(const std::string& name) const {
    std::ifstream in(folder_.path() / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  TempFolder folder_;
  VirtualClock backend_;
  EventLoop loop_;
  std::vector<std::string> events_;
  Client client_;
  RecordingWindows::Answers answers_;
  RecordingWindows windows_;
  FakeChatLineSource lines_;
  Bot bot_;
};

}  // namespace vantors::test_support
