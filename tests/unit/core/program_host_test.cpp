// The program host: a restart brings the bot back over the same folder, and
// nothing of the run before it (its timers, its posted events, its chat-line
// source) runs after it; a cut-off ends the bot without a word.
#include "core/program_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/virtual_clock.h"
#include "client/fake/fake_chat_line_source.h"
#include "client/fake/fake_client.h"
#include "commands/standard_features.h"
#include "tests/support/temp_folder.h"
#include "ui/fake/recording_windows.h"

namespace vantors {
namespace {

// The chat-line source posts under a tag of its own, so that what the host
// cancels of a run is seen apart from what the source cancels of its own.
class RunParts : public ProgramHost::Parts {
 public:
  RunParts(EventLoop& loop, FakeClient& client, RecordingWindows& windows)
      : windows_(windows), lines_(loop, client, loop.NewTag()) {}
  BotWindows& windows() override { return windows_; }
  ChatLineSource& chat_lines() override { return lines_; }

 private:
  RecordingWindows& windows_;
  FakeChatLineSource lines_;
};

struct ProgramHostTest : ::testing::Test {
  test_support::TempFolder folder{"vantors-host"};
  VirtualClock clock;
  EventLoop loop{clock};
  std::vector<std::string> events;
  FakeClient client{loop, [this](const std::string& e) { events.push_back(e); }};
  RecordingWindows::Answers answers{std::string("boss")};
  RecordingWindows windows{[this](const std::string& e) { events.push_back(e); }, answers};
  // Before the host: it hears of the last bot's end as the host goes.
  std::vector<const Bot*> watched;
  ProgramHost host{loop, client, folder.string(), ComposeStandardFeatures,
                   [this](int) { return std::make_unique<RunParts>(loop, client, windows); }};

  ProgramHostTest() {
    client.SignOn("Owner");
    client.OpenRoom("lobby");
    client.SetOwner(true);
    host.SetProgramWatch([this](Bot* bot) { watched.push_back(bot); });
  }

  // Pumps for `seconds`; a program that ends for a restart starts again at
  // once, as the simulator's world does.
  void Run(double seconds) {
    const Micros until = loop.Now() + SecondsToMicros(seconds);
    for (;;) {
      try {
        loop.PumpUntil(until);
        return;
      } catch (const ProgramEnded&) {
        if (host.AfterProgramEnded()) host.Start();
      }
    }
  }

  void Say(const std::string& text) { client.AddTranscriptLine("Owner:  " + text); }

  // The events since the last call that start with `head`.
  std::vector<std::string> Take(const std::string& head) {
    std::vector<std::string> out;
    for (const std::string& e : events) {
      if (e.starts_with(head)) out.push_back(e);
    }
    events.clear();
    return out;
  }
};

TEST_F(ProgramHostTest, ARestartBringsTheBotBackOverTheSameFolderAndNothingOfTheOldOneRuns) {
  host.Start();
  Run(2);
  ASSERT_EQ(Take("prompt:").size(), 1u) << "the first start asks for the handle";
  const Bot* first = host.bot();
  ASSERT_NE(first, nullptr);
  Say(".aep buy cheap");
  Run(2);

  // Asked for from inside a handler, as a command of the room would: a
  // posted action of the old run is still waiting then.
  bool stale_ran = false;
  loop.Post(loop.Now(), loop.NewTag(), [this, &stale_ran] {
    host.PostToProgram([&stale_ran](Bot&) { stale_ran = true; });
    host.Restart();
  });
  Run(2);
  ASSERT_TRUE(host.Running());
  EXPECT_FALSE(stale_ran) << "an event posted to the old run ran on the new one";
  EXPECT_EQ(watched, (std::vector<const Bot*>{first, nullptr, host.bot()}));
  const std::vector<std::string> restart = Take("");
  EXPECT_NE(std::find(restart.begin(), restart.end(), "exit"), restart.end()) << "the old run's windows went";
  EXPECT_EQ(std::count_if(restart.begin(), restart.end(), [](const std::string& e) { return e.starts_with("prompt:"); }),
            0)
      << "the handle saved by the first run is read back";

  // One bot answers, with what the first run saved in the folder.
  Say(".handle?");
  Run(2);
  const std::vector<std::string> answers_now = Take("send:");
  ASSERT_EQ(answers_now.size(), 1u) << "a bot of the old run still reads the room";
  EXPECT_NE(answers_now[0].find("boss"), std::string::npos) << answers_now[0];
  const List& phrases = host.bot()->lists().Get(ListId::AutoEject);
  EXPECT_EQ(phrases, List{"buy cheap"}) << "the phrase the first run added did not come back";
}

TEST_F(ProgramHostTest, ACutOffEndsTheBotWithoutAWordAndAStartAfterItBeginsAgain) {
  host.Start();
  Run(2);
  Take("");
  host.Close();
  EXPECT_FALSE(host.Running());
  EXPECT_EQ(watched.back(), nullptr);
  Say(".handle?");
  Run(2);
  EXPECT_EQ(Take("send:"), std::vector<std::string>{}) << "a cut-off bot said something";

  host.Restart();  // nothing runs: a restart is a start
  Run(2);
  EXPECT_TRUE(host.Running());
  EXPECT_EQ(watched.size(), 3u);
}

}  // namespace
}  // namespace vantors
