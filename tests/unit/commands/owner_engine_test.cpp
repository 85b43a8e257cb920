// The owner engine's tick: one read of the last line, the owner test, the
// settle step with the line gate.
#include "commands/owner_engine.h"

#include <gtest/gtest.h>

#include <deque>

#include "base/virtual_clock.h"
#include "client/fake/fake_chat_line_source.h"
#include "client/fake/fake_client.h"
#include "client/line_rules.h"
#include "core/bot.h"
#include "commands/standard_features.h"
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
    return LastLine{line, id};
  }
  std::deque<std::string> lines;
  LineId id = 0;  // 0: lines without an identity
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
  Bot bot{BotPorts{loop, client, windows, lines, "/nonexistent"}, ComposeStandardFeatures};

  EngineTest() {
    client.SignOn("Owner");
    client.OpenRoom("lobby");
  }
  void Tick() { bot.Get<OwnerEngine>().Tick(); }
};

TEST_F(EngineTest, ReadsTheLastLineOncePerTick) {
  client.lines = {"Owner:  hello"};
  Tick();
  Tick();
  EXPECT_EQ(client.reads, 2);
}

TEST_F(EngineTest, AMemberLineNeverPairsWithTheOwnersName) {
  // Read as two lines, the text of the first and the sender of the second
  // would make a member's command the owner's.
  client.lines = {"Bobby:  .xidle", "Owner:  chatting"};
  Tick();
  EXPECT_TRUE(bot.GateOpen());
  EXPECT_EQ(loop.Now(), 0) << "no settle step ran";
}

TEST_F(EngineTest, AnOwnerCommandIsFollowedByItsSettleStep) {
  client.lines = {"OWNER:  .XIDLE"};
  bool closed_during_settle = false;
  loop.Post(500000, 0, [&] { closed_during_settle = !bot.GateOpen(); });
  Tick();
  EXPECT_TRUE(closed_during_settle);
  EXPECT_TRUE(bot.GateOpen());
  EXPECT_GE(loop.Now(), 1000000);
}

TEST_F(EngineTest, PatternRowsHaveNoSettleStep) {
  client.lines = {"Owner:  .deop nobody"};
  Tick();
  EXPECT_EQ(loop.Now(), 0);
  EXPECT_TRUE(bot.GateOpen());
}

TEST_F(EngineTest, AClosedGateHidesEveryCommand) {
  const GateHold hold(bot);
  client.lines = {"Owner:  .xidle"};
  Tick();
  EXPECT_EQ(loop.Now(), 0);
}

TEST_F(EngineTest, NotSignedOnNothingIsTheOwners) {
  client.SignOff();
  client.lines = {"Owner:  .xidle"};
  Tick();
  EXPECT_EQ(loop.Now(), 0);
}

// The engine remembers the line it examined with the gate and the screen
// name it read it with; a change of either makes it look at the same line
// again, and a command found then runs once.
TEST_F(EngineTest, TheSameLineIsExaminedAgainWhenTheGateOrTheNameChanged) {
  client.id = 7;
  client.lines = {"Owner:  .xidle"};
  {
    const GateHold hold(bot);
    Tick();
    EXPECT_EQ(loop.Now(), 0);
  }
  Tick();
  const Micros after_settle = loop.Now();
  EXPECT_GE(after_settle, 1000000);
  Tick();
  EXPECT_EQ(loop.Now(), after_settle) << "acted on once";

  client.id = 8;
  client.SignOff();
  Tick();
  EXPECT_EQ(loop.Now(), after_settle);
  client.SignOn("Owner");
  Tick();
  EXPECT_GE(loop.Now(), after_settle + 1000000);
}


// The engine hears the room through the chat-line source as well as reading
// the last line; a line is run once whichever of the two sees it first, and
// the lines heard run in the order they were said.
struct HeardLinesTest : EngineTest {
  HeardLinesTest() {
    client.SetOwner(true);
    for (const char* name : {"amy", "bea", "cal"}) client.Join(name);
    lines.Start();
  }
  OwnerEngine& engine() { return bot.Get<OwnerEngine>(); }
  std::vector<std::string> Ejects() const {
    std::vector<std::string> ejects;
    for (const std::string& e : events) {
      if (e.starts_with("eject: ")) ejects.push_back(e.substr(7));
    }
    return ejects;
  }
};

TEST_F(HeardLinesTest, HeardLinesRunInOrderOnceEachAfterTheyWereReplaced) {
  engine().HearChatLine("Owner", ".eject amy");
  engine().HearChatLine("bea", ".eject cal");
  engine().HearChatLine("Owner", ".eject bea");
  client.id = 3;
  client.lines = {"cal:  later line"};
  for (int i = 0; i < 4; ++i) Tick();
  EXPECT_EQ(Ejects(), (std::vector<std::string>{"amy", "bea"}));
}

TEST_F(HeardLinesTest, TheLastLineHeardIsNotRunAgainFromTheTranscript) {
  engine().HearChatLine("Owner", ".eject amy");
  client.id = 4;
  client.lines = {"Owner:  .eject amy"};
  Tick();
  Tick();
  Tick();
  EXPECT_EQ(Ejects(), (std::vector<std::string>{"amy"}));
}

TEST_F(HeardLinesTest, ALineRunBeforeTheSourceDeliversItIsNotRunAgain) {
  // The source looks less often than the engine ticks: the tick finds the
  // line first.
  // A line run ahead in a room left before the source looked never comes.
  client.id = 4;
  client.lines = {"Owner:  .eject bea"};
  Tick();
  client.id = 5;
  client.lines = {"Owner:  .eject amy"};
  Tick();
  // The source's text is not cut at " Link" as the last line's is.
  engine().HearChatLine("Owner", ".eject amy Link here");
  Tick();
  // Said again (amy is back), it is another line and runs again.
  client.Join("amy");
  engine().HearChatLine("Owner", ".eject amy");
  Tick();
  EXPECT_EQ(Ejects(), (std::vector<std::string>{"bea", "amy", "amy"}));
}

TEST_F(HeardLinesTest, AClosedGateHoldsHeardLinesBackUntilItOpens) {
  engine().HearChatLine("Owner", ".eject amy");
  {
    const GateHold hold(bot);
    Tick();
    EXPECT_TRUE(Ejects().empty());
  }
  Tick();
  EXPECT_EQ(Ejects(), (std::vector<std::string>{"amy"}));
}

TEST_F(HeardLinesTest, AnotherMembersLineIsNeverTheOwners) {
  engine().HearChatLine("Owner2", ".eject amy");
  engine().HearChatLine("", ".eject bea");
  Tick();
  EXPECT_TRUE(Ejects().empty());
}

// A source that takes in the room's lines only when it looks, every 50 ms
// or when asked, as the Windows source does: the lines said between two of
// its looks are raised together.
class LookingSource : public ChatLineSource {
 public:
  LookingSource(EventLoop& loop, FakeClient& client, int tag)
      : client_(client), consumers_(loop, tag), timer_(loop, "looking source", 50'000, [this] { LookNow(); }) {
    listener_ = client_.AddLineListener([this](const std::string& line) {
      if (started_ && line.find(':') != std::string::npos) unseen_.push_back(line);
    });
  }
  ~LookingSource() override { client_.RemoveLineListener(listener_); }
  int AddConsumer(Handler handler, Handler dropped = {}) override {
    return consumers_.Add(std::move(handler), std::move(dropped));
  }
  void RemoveConsumer(int id) override { consumers_.Remove(id); }
  void Start() override {
    started_ = true;
    timer_.SetEnabled(true);
  }
  void Stop() override {
    started_ = false;
    timer_.SetEnabled(false);
    unseen_.clear();
    consumers_.DropWaiting();
  }
  bool Started() const override { return started_; }
  Micros SaidAt() const override { return consumers_.SaidAt(); }
  void LookNow() override {
    for (const std::string& line : unseen_) consumers_.Deliver(SenderOf(line), TextOf(line));
    unseen_.clear();
  }
  std::size_t Unheard(int id) const override { return consumers_.Unheard(id); }

 private:
  FakeClient& client_;
  int listener_ = 0;
  bool started_ = false;
  std::vector<std::string> unseen_;
  ChatLineConsumers consumers_;
  Timer timer_;
};

// Commands said between two looks of such a source: the engine's tick reads
// the last of them before the source has raised the others, and each still
// runs once, in the order said.
TEST(LateSourceTest, CommandsSaidBetweenTwoLooksRunOnceEachInOrder) {
  struct Case {
    std::vector<std::string> said;
    std::vector<std::string> run;
  };
  const Case cases[] = {
      {{"Owner:  .eject amy", "Owner:  .eject bea"}, {".eject amy", ".eject bea"}},
      {{"Owner:  .eject amy", "cal:  hi", "Owner:  .eject bea", "Owner:  .xidle"},
       {".eject amy", ".eject bea", ".xidle"}},
      {{"cal:  hi", "Owner:  .eject bea"}, {".eject bea"}},
      // Said twice, it runs twice.
      {{"Owner:  .eject amy", "Owner:  .eject amy"}, {".eject amy", ".eject amy"}},
  };
  for (const Case& c : cases) {
    VirtualClock backend;
    EventLoop loop{backend};
    FakeClient client{loop, [](const std::string&) {}};
    RecordingWindows::Answers answers;
    RecordingWindows windows{[](const std::string&) {}, answers};
    LookingSource source{loop, client, loop.NewTag()};
    Bot bot{BotPorts{loop, client, windows, source, "/nonexistent"}, ComposeStandardFeatures};
    std::vector<std::string> run;
    bot.Get<OwnerEngine>().SetRunListener([&](const std::string& text) { run.push_back(text); });
    client.SignOn("Owner");
    client.OpenRoom("lobby");
    client.SetOwner(true);
    for (const char* name : {"amy", "bea", "cal"}) client.Join(name);
    source.Start();
    loop.PumpUntil(15'000);
    for (const std::string& line : c.said) client.AddTranscriptLine(line);
    loop.PumpUntil(10'000'000);
    EXPECT_EQ(run, c.run) << c.said.back();
  }
}
}  // namespace
}  // namespace vantors
