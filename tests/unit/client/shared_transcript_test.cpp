// The look at the transcript that the whole bot shares within one instant:
// timers of one instant share it, an idle tick is one small message, the
// windows and the name are looked up at a slower pace, a new line is judged
// with a name read after it, and the bot's own acts and failed reads make it
// look again at once.
#include "client/shared_transcript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/virtual_clock.h"
#include "tests/support/fake_transcript_control.h"

namespace vantors {
namespace {

using testing::FakeControl;
using testing::Filler;
using Kind = FakeControl::Kind;

class FakeWindows : public TranscriptWindows {
 public:
  Found FindTranscript() override {
    ++finds;
    if (!present) return Found{};
    return Found{&control, id};
  }
  std::string ReadScreenName() override {
    ++name_reads;
    return name;
  }
  FakeControl control{Kind::RichEdit, Filler(256u << 10) + "\rowner:  hello"};
  bool present = true;
  std::uint64_t id = 7;
  std::string name = "Owner";
  int finds = 0;
  int name_reads = 0;
};

struct SharedLook : ::testing::Test {
  VirtualClock clock;
  EventLoop loop{clock};
  FakeWindows windows;
  SharedTranscript shared{loop, windows};

  // What one engine tick asks: the name, then the last line.
  std::string Tick() {
    const std::string name = shared.ScreenName();
    TranscriptTail* tail = shared.Look();
    return name + "|" + (tail ? tail->LastLine() : std::string("-"));
  }
};

TEST_F(SharedLook, TimersOfOneInstantShareOneLookAndAnIdleTickSendsOneMessage) {
  std::vector<int> per_tick;
  Timer engine(loop, "engine", 10'000, [&] {
    windows.control.ResetCounts();
    Tick();
  });
  // The scanners' ticks fall in the same instants as the engine's here.
  Timer scanner(loop, "scanner", 10'000, [&] { Tick(); });
  Timer scanner2(loop, "scanner 2", 10'000, [&] {
    Tick();
    per_tick.push_back(windows.control.messages);
  });
  engine.SetEnabled(true);
  scanner.SetEnabled(true);
  scanner2.SetEnabled(true);
  loop.Post(2'000'000, 0, [&] { loop.EndProgram(); });
  try {
    loop.PumpUntil(kNever);
  } catch (const ProgramEnded&) {
  }
  ASSERT_GE(per_tick.size(), 150u);
  // After the first look, every tick is one message for the three of them,
  // the change flag; the tick that looks the windows up asks the text's two
  // signs too.
  const auto thorough = std::count(per_tick.begin() + 1, per_tick.end(), 3);
  EXPECT_EQ(std::count(per_tick.begin() + 1, per_tick.end(), 1) + thorough,
            static_cast<std::ptrdiff_t>(per_tick.size() - 1));
  EXPECT_LE(thorough, 9);
  EXPECT_EQ(windows.control.whole_reads, 0);
  EXPECT_EQ(windows.control.flag_writes, 0);
  // Windows and name are looked up every quarter of a second, not every tick.
  EXPECT_LE(windows.finds, 10);
  EXPECT_LE(windows.name_reads, 10);
}

TEST_F(SharedLook, ANewLineIsJudgedWithANameReadAfterIt) {
  EXPECT_EQ(Tick(), "Owner|owner:  hello");
  clock.now += 10'000;
  windows.name = "Other";
  windows.control.text += "\rother:  .eject bo";
  loop.Pause(0.001);
  EXPECT_EQ(Tick(), "Other|other:  .eject bo");
  // A sign-on as another name with nothing new is seen within a quarter second.
  windows.name = "Third";
  loop.Pause(0.01);
  EXPECT_EQ(Tick(), "Other|other:  .eject bo");
  loop.Pause(SharedTranscript::kRecheck / 1e6);
  EXPECT_EQ(Tick(), "Third|other:  .eject bo");
}

TEST_F(SharedLook, TheBotsOwnActAndAFailedReadMakeItLookAgainAtOnce) {
  Tick();
  const int finds = windows.finds;
  windows.control.text += "\rowner:  said";
  // Within the same instant the look is not repeated...
  EXPECT_EQ(Tick(), "Owner|owner:  hello");
  // ...unless the bot acted on the client.
  shared.Touched();
  EXPECT_EQ(Tick(), "Owner|owner:  said");
  EXPECT_EQ(windows.finds, finds + 1);
  // A room that went away is noticed at the next look, not a quarter later.
  loop.Pause(0.01);
  windows.control.answers = false;
  windows.present = false;
  EXPECT_EQ(Tick(), "Owner|-");
  // A new room's transcript is a new control: its text is read afresh.
  loop.Pause(0.01);
  windows.present = true;
  windows.control.answers = true;
  windows.id = 8;
  windows.control.text = "carol:  new room";
  loop.Pause(SharedTranscript::kRecheck / 1e6);
  EXPECT_EQ(Tick(), "Owner|carol:  new room");
}

// The bot's own clear sets no flag and is seen at once; a client that
// writes without the flag is seen within a quarter second and at every tick
// from then on; with the flag's writes turned off the bot never writes to
// the control and still sees every change at the next tick.
TEST_F(SharedLook, ChangesWithoutTheFlagAreSeenAndTheFlagCanBeLeftAlone) {
  EXPECT_EQ(Tick(), "Owner|owner:  hello");
  loop.Pause(0.01);
  windows.control.SetWholeText("");
  shared.Touched();
  EXPECT_EQ(Tick(), "Owner|");
  loop.Pause(0.01);
  windows.control.text = "bob:  after the clear";
  EXPECT_EQ(Tick(), "Owner|bob:  after the clear");
  ASSERT_EQ(shared.Look()->witness(), TranscriptTail::Witness::Flag);

  windows.control.SetWholeText("bob:  after the clear\rcarol:  set whole");
  loop.Pause(SharedTranscript::kRecheck / 1e6);
  EXPECT_EQ(Tick(), "Owner|carol:  set whole");
  windows.control.SetWholeText("bob:  after the clear\rcarol:  set whole\rdan:  again");
  loop.Pause(0.01);
  EXPECT_EQ(Tick(), "Owner|dan:  again");

  VirtualClock clock2;
  EventLoop loop2{clock2};
  FakeWindows windows2;
  SharedTranscript shared2{loop2, windows2};
  shared2.AllowFlagWrites(false);
  ASSERT_TRUE(shared2.Look());
  windows2.control.ResetCounts();
  for (const char* line : {"\rbob:  one", "\rbob:  two"}) {
    loop2.Pause(0.01);
    windows2.control.text += line;
    TranscriptTail* tail = shared2.Look();
    ASSERT_TRUE(tail);
    EXPECT_EQ("\r" + tail->LastLine(), line);
  }
  loop2.Pause(SharedTranscript::kRecheck / 1e6);
  ASSERT_TRUE(shared2.Look());
  EXPECT_EQ(windows2.control.flag_writes, 0);
}

}  // namespace
}  // namespace vantors
