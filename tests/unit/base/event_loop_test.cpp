// The scheduling rules every backend shares: no timer re-enters its own
// handler, late ticks merge, disabling takes effect at once, time only moves
// when nothing can run, and a pause is never shorter than asked.
#include "base/event_loop.h"
#include "base/virtual_clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantors {
namespace {

struct LoopTest : ::testing::Test {
  VirtualClock backend;
  EventLoop loop{backend};
  std::vector<std::string> log;

  void Record(const std::string& what) { log.push_back(std::to_string(loop.Now() / 1000) + " " + what); }
};

TEST_F(LoopTest, TimersTickAtTheirIntervalAndTiesGoToTheFirstStarted) {
  Timer fast(loop, "fast", 10000, [&] { Record("fast"); });
  Timer slow(loop, "slow", 20000, [&] { Record("slow"); });
  slow.SetEnabled(true);
  fast.SetEnabled(true);
  loop.PumpUntil(40000);
  EXPECT_EQ(log, (std::vector<std::string>{"10 fast", "20 slow", "20 fast", "30 fast", "40 slow", "40 fast"}));
}

TEST_F(LoopTest, ATimerNeverReentersItsOwnHandlerAndMissedTicksMerge) {
  int depth = 0;
  int max_depth = 0;
  int other = 0;
  Timer other_timer(loop, "other", 10000, [&] { ++other; });
  Timer pausing(loop, "pausing", 10000, [&] {
    ++depth;
    max_depth = std::max(max_depth, depth);
    Record("tick");
    if (log.size() == 1) loop.Pause(0.055);  // spans five of its own slots
    --depth;
  });
  pausing.SetEnabled(true);
  other_timer.SetEnabled(true);
  loop.PumpUntil(100000);
  EXPECT_EQ(max_depth, 1);
  // First tick at 10 ms pauses to 65 ms; the ticks due meanwhile merge into
  // the next slot after 65 ms, then it goes on at its pace.
  EXPECT_EQ(log, (std::vector<std::string>{"10 tick", "70 tick", "80 tick", "90 tick", "100 tick"}));
  EXPECT_EQ(other, 10);  // other timers kept running inside the pause
}

TEST_F(LoopTest, DisablingInsideAHandlerTakesEffectAtOnce) {
  Timer* self = nullptr;
  int ticks = 0;
  Timer once(loop, "once", 10000, [&] {
    ++ticks;
    self->SetEnabled(false);
    loop.Pause(0.05);  // still inside its handler: no further tick
  });
  self = &once;
  once.SetEnabled(true);
  loop.PumpUntil(200000);
  EXPECT_EQ(ticks, 1);
  EXPECT_FALSE(once.Enabled());
}

TEST_F(LoopTest, EnablingStartsAFreshInterval) {
  Timer t(loop, "t", 10000, [&] { Record("t"); });
  backend.now = 3000;
  t.SetEnabled(true);
  loop.PumpUntil(25000);
  t.SetEnabled(false);
  backend.now = 27000;
  t.SetEnabled(true);
  loop.PumpUntil(40000);
  EXPECT_EQ(log, (std::vector<std::string>{"13 t", "23 t", "37 t"}));
}

TEST_F(LoopTest, PausesLastAtLeastWhatWasAsked) {
  for (double s : {0.0, 0.001, 0.4, 0.7, 1.0, 2.0, 3.0}) {
    const Micros start = loop.Now();
    loop.Pause(s);
    EXPECT_GE(loop.Now() - start, SecondsToMicros(s));
    EXPECT_LE(loop.Now() - start, SecondsToMicros(s)) << "with nothing else due, time jumps exactly";
  }
  EXPECT_EQ(SecondsToMicros(0.7), 700000);
  EXPECT_EQ(SecondsToMicros(0.4), 400000);
}

TEST_F(LoopTest, OutsideEventsComeBeforeTimersDueAtTheSameTime) {
  Timer t(loop, "t", 10000, [&] { Record("timer"); });
  t.SetEnabled(true);
  backend.SetOnPass([&] {
    if (loop.Now() == 10000 && log.empty()) Record("outside");
  });
  loop.Post(10000, 1, [&] { Record("posted"); });
  loop.PumpUntil(10000);
  EXPECT_EQ(log, (std::vector<std::string>{"10 outside", "10 posted", "10 timer"}));
}

// The outside events of virtual time (a script's commands, a room's lines):
// those due together play before any handler, and the clock jumps to the
// earlier of the next one and the next tick.
TEST_F(LoopTest, OutsideEventsDueTogetherPlayFirstAndTheClockJumpsToTheNext) {
  const std::vector<std::pair<Micros, Micros>> feed = {{0, 0}, {0, 25000}, {25000, 25000}, {25000, kNever}};
  std::size_t played = 0;
  backend.SetFeed([&](Micros now) {
    EXPECT_EQ(now, feed[played].first);
    Record("event " + std::to_string(played));
    return feed[played++].second;
  });
  Timer timer(loop, "timer", 10000, [&] { Record("tick"); });
  timer.SetEnabled(true);
  loop.PumpUntil(30000);
  EXPECT_EQ(log, (std::vector<std::string>{"0 event 0", "0 event 1", "10 tick", "20 tick", "25 event 2",
                                           "25 event 3", "30 tick"}));
}

TEST_F(LoopTest, CancelledEventsNeverRun) {
  bool ran = false;
  loop.Post(5000, 7, [&] { ran = true; });
  loop.CancelPosted(7);
  loop.PumpUntil(10000);
  EXPECT_FALSE(ran);
}

TEST_F(LoopTest, EndingTheProgramUnwindsEveryPause) {
  std::vector<std::string> after;
  Timer outer(loop, "outer", 10000, [&] {
    loop.Pause(1);
    after.push_back("outer went on");  // never: the program has ended
  });
  Timer ender(loop, "ender", 500000, [&] { loop.EndProgram(); });
  outer.SetEnabled(true);
  ender.SetEnabled(true);
  EXPECT_THROW(loop.PumpUntil(kNever), ProgramEnded);
  EXPECT_TRUE(after.empty());
  EXPECT_EQ(loop.Depth(), 0);
  EXPECT_THROW(loop.Pause(0.1), ProgramEnded);
  loop.ClearProgramEnded();
  outer.SetEnabled(false);
  ender.SetEnabled(false);
  EXPECT_NO_THROW(loop.Pause(0.1));
}

TEST_F(LoopTest, AtTheDepthLimitWhatFallsDueWaitsItsTurn) {
  // Each handler pauses a second, and every one is due before the others
  // end, so they nest. Past the limit the rest wait, in their order, until
  // an outer handler returns; a timer's tick waits with them.
  struct Start {
    int index;
    Micros at;
    int depth;
  };
  std::vector<Start> starts;
  const int n = EventLoop::kMaxDepth + 3;
  for (int i = 0; i < n; ++i) {
    loop.Post(i, 0, [&, i] {
      starts.push_back(Start{i, loop.Now(), loop.Depth()});
      loop.Pause(1);
    });
  }
  std::vector<int> tick_depths;
  Timer ticker(loop, "ticker", 500000, [&] { tick_depths.push_back(loop.Depth()); });
  ticker.SetEnabled(true);
  ASSERT_NO_THROW(loop.PumpUntil(60000000));
  ASSERT_EQ(starts.size(), static_cast<std::size_t>(n)) << "none dropped";
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(starts[i].index, i) << "in the order posted";
    EXPECT_LE(starts[i].depth, EventLoop::kMaxDepth);
  }
  // The last nested one starts at once; the first held one only when that
  // one's pause has ended and it has returned.
  EXPECT_LT(starts[EventLoop::kMaxDepth - 1].at, 1000000);
  EXPECT_GE(starts[EventLoop::kMaxDepth].at, starts[EventLoop::kMaxDepth - 1].at + 1000000);
  EXPECT_FALSE(tick_depths.empty());
  for (int d : tick_depths) EXPECT_LE(d, EventLoop::kMaxDepth);
  EXPECT_EQ(loop.Depth(), 0);
}

TEST_F(LoopTest, ATurnRunsWhatIsDueNowAndKnowsItIsOne) {
  std::vector<std::string> seen;
  loop.Post(0, 0, [&] {
    seen.push_back(loop.InTurn() ? "due now, in the turn" : "due now, not in the turn");
    loop.Post(loop.Now(), 0, [&] { seen.push_back(loop.InTurn() ? "in a pause, taken for a turn" : "in a pause"); });
    loop.Pause(0.001);
  });
  loop.Post(5000, 0, [&] { seen.push_back("later"); });
  loop.Turn();
  EXPECT_EQ(seen, (std::vector<std::string>{"due now, in the turn", "in a pause"}));
  EXPECT_FALSE(loop.InTurn());
  EXPECT_LT(loop.Now(), 5000) << "a turn does not wait for what is due later";
}

// A turn comes in the middle of an operation of the bot: what comes from
// outside it (the world of a scenario, the user's clicks) waits until the
// operation is done or pauses; the bot's own events run.
TEST_F(LoopTest, ATurnLeavesTheWorldOutsideAndAPauseLetsItIn) {
  struct CountingBackend : VirtualClock {
    void DeliverReadyInTurn() override { ++in_turn; }
    int in_turn = 0;
  } backend2;
  EventLoop loop2(backend2);
  int delivered = 0;
  backend2.SetOnPass([&] { ++delivered; });
  std::vector<std::string> seen;
  loop2.PostOutside(0, 0, [&] { seen.push_back("click"); });
  loop2.Post(0, 0, [&] { seen.push_back("own event"); });
  loop2.Turn();
  EXPECT_EQ(seen, (std::vector<std::string>{"own event"}));
  EXPECT_EQ(delivered, 0);
  EXPECT_GE(backend2.in_turn, 1);
  loop2.Pause(0.001);
  EXPECT_EQ(seen, (std::vector<std::string>{"own event", "click"}));
  EXPECT_GE(delivered, 1);
}

TEST_F(LoopTest, WaitForEndsWhenDoneOrAtItsBound) {
  bool flag = false;
  loop.Post(300000, 1, [&] { flag = true; });
  EXPECT_TRUE(loop.WaitFor([&] { return flag; }, 10));
  EXPECT_LE(loop.Now(), 310000);
  const Micros start = loop.Now();
  EXPECT_FALSE(loop.WaitFor([] { return false; }, 5));
  EXPECT_EQ(loop.Now() - start, 5000000);
}

TEST_F(LoopTest, ATimerDestroyedInsideItsHandlerIsReleasedSafely) {
  auto t = std::make_unique<Timer>();
  int ticks = 0;
  *t = Timer(loop, "t", 10000, [&] {
    ++ticks;
    t.reset();
  });
  t->SetEnabled(true);
  loop.PumpUntil(50000);
  EXPECT_EQ(ticks, 1);
}

}  // namespace
}  // namespace vantors
