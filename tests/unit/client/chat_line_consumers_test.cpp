// A flood of chat lines to a consumer that pauses on each: it nests only a
// few levels deep, the rest wait in order, the oldest beyond the bound are
// dropped and reported, and one busy consumer never holds up another.
#include "client/chat_line_consumers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/event_loop.h"
#include "base/virtual_clock.h"

namespace vantors {
namespace {

constexpr Micros kSecond = 1'000'000;

struct ChatLineConsumersTest : ::testing::Test {
  VirtualClock clock;
  EventLoop loop{clock};
  ChatLineConsumers consumers{loop, loop.NewTag()};

  // Line i of the room is "line i", said at i * `every`.
  void Flood(int count, Micros every) {
    for (int i = 0; i < count; ++i) {
      loop.Post(i * every, 0, [this, i] { consumers.Deliver("mallory", "line " + std::to_string(i)); });
    }
  }
  static std::vector<std::string> Lines(int from, int to) {
    std::vector<std::string> lines;
    for (int i = from; i < to; ++i) lines.push_back("line " + std::to_string(i));
    return lines;
  }
};

// A consumer that pauses `seconds` on every line, as a refusal does.
struct PausingConsumer {
  PausingConsumer(EventLoop& l, double s) : loop(l), seconds(s) {}
  EventLoop& loop;
  double seconds;
  std::vector<std::string> heard;
  std::vector<Micros> heard_at;
  int running = 0;
  int deepest = 0;

  ChatLineConsumers::Handler Handler() {
    return [this](const std::string&, const std::string& text) {
      heard.push_back(text);
      heard_at.push_back(loop.Now());
      deepest = std::max(deepest, ++running);
      loop.Pause(seconds);
      --running;
    };
  }
};

TEST_F(ChatLineConsumersTest, AFloodNestsFourDeepAndTheRestComeInOrder) {
  PausingConsumer refusals{loop, 2};
  consumers.Add(refusals.Handler());
  // A line every 0.5 s, each taking 2 s: a stack would grow without end.
  Flood(40, kSecond / 2);
  loop.PumpUntil(200 * kSecond);
  EXPECT_EQ(refusals.heard, Lines(0, 40));
  EXPECT_EQ(refusals.deepest, ChatLineConsumers::kMaxNesting);
  // The first four are heard as they come, inside each other's pauses; from
  // then on one line is handed over as each one is done, every 2 s.
  EXPECT_EQ(refusals.heard_at[3], 3 * kSecond / 2);
  EXPECT_EQ(refusals.heard_at[4], refusals.heard_at[3] + 2 * kSecond);
  EXPECT_EQ(refusals.heard_at[39], refusals.heard_at[3] + 36 * 2 * kSecond);
}

TEST_F(ChatLineConsumersTest, ALineThatWaitedKeepsTheTimeItWasSaid) {
  std::vector<Micros> said;
  consumers.Add([&](const std::string&, const std::string&) {
    said.push_back(consumers.SaidAt());
    loop.Pause(2);
    // Past the pause, the line's own time again, not the one of a line
    // handed over inside it.
    said.push_back(consumers.SaidAt());
  });
  Flood(6, kSecond / 2);
  loop.PumpUntil(100 * kSecond);
  // Each line's time before and after its pause: the four nested ones end
  // innermost first, then the two that waited come one after the other.
  const std::vector<Micros> expected = {0, kSecond / 2, kSecond, 3 * kSecond / 2, 3 * kSecond / 2, kSecond,
                                        kSecond / 2, 0, 2 * kSecond, 2 * kSecond, 5 * kSecond / 2, 5 * kSecond / 2};
  EXPECT_EQ(said, expected);
}

TEST_F(ChatLineConsumersTest, TheOldestBeyondTheBoundAreDroppedAndReported) {
  PausingConsumer refusals{loop, 2};
  std::vector<std::string> dropped;
  consumers.Add(refusals.Handler(), [&](const std::string& sender, const std::string& text) {
    dropped.push_back(sender + ": " + text);
  });
  // All at once: four run, the bound waits, the rest push the oldest out.
  const int bound = static_cast<int>(ChatLineConsumers::kQueueBound);
  const int extra = 5;
  Flood(ChatLineConsumers::kMaxNesting + bound + extra, 0);
  loop.PumpUntil(1000 * kSecond);
  EXPECT_EQ(dropped, (std::vector<std::string>{"mallory: line 4", "mallory: line 5", "mallory: line 6",
                                               "mallory: line 7", "mallory: line 8"}));
  std::vector<std::string> kept = Lines(0, 4);
  const std::vector<std::string> rest = Lines(4 + extra, 4 + extra + bound);
  kept.insert(kept.end(), rest.begin(), rest.end());
  EXPECT_EQ(refusals.heard, kept);
}

TEST_F(ChatLineConsumersTest, ABusyConsumerHoldsUpNoOther) {
  PausingConsumer refusals{loop, 2};
  std::vector<Micros> flood_guard;
  consumers.Add(refusals.Handler());
  consumers.Add([&](const std::string&, const std::string&) { flood_guard.push_back(loop.Now()); });
  Flood(20, kSecond / 2);
  loop.PumpUntil(200 * kSecond);
  ASSERT_EQ(flood_guard.size(), 20u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(flood_guard[static_cast<std::size_t>(i)], i * kSecond / 2) << i;
  EXPECT_EQ(refusals.heard.size(), 20u);
}

TEST_F(ChatLineConsumersTest, RemovedOrStoppedNothingMoreIsHeard) {
  // Removed while its lines run and wait: the running ones end, no other comes.
  PausingConsumer removed{loop, 2};
  const int id = consumers.Add(removed.Handler());
  Flood(10, 0);
  loop.Post(kSecond, 0, [&] { consumers.Remove(id); });
  loop.PumpUntil(100 * kSecond);
  EXPECT_EQ(removed.heard, Lines(0, 4));
  EXPECT_EQ(removed.running, 0);

  // The source stopped: what waited is gone, later lines are heard again.
  PausingConsumer stopped{loop, 2};
  const int second = consumers.Add(stopped.Handler());
  const Micros start = loop.Now();
  for (int i = 0; i < 10; ++i) {
    loop.Post(start, 0, [this, i] { consumers.Deliver("mallory", "line " + std::to_string(i)); });
  }
  loop.Post(start + kSecond, 0, [&] {
    EXPECT_EQ(consumers.Waiting(second), 6u);
    consumers.DropWaiting();
  });
  loop.Post(start + 10 * kSecond, 0, [this] { consumers.Deliver("mallory", "line 10"); });
  loop.PumpUntil(start + 100 * kSecond);
  std::vector<std::string> expected = Lines(0, 4);
  expected.push_back("line 10");
  EXPECT_EQ(stopped.heard, expected);
  EXPECT_EQ(consumers.Running(second), 0);
}

}  // namespace
}  // namespace vantors
