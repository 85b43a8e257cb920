// The op command's commands line for every combination of the four operator
// permissions, the taunt row for the numbers drawn, and the operator
// channel's pause after a refusal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/virtual_clock.h"
#include "client/fake_chat_line_source.h"
#include "client/fake_client.h"
#include "core/announce.h"
#include "core/bot.h"
#include "moderation/moderation.h"
#include "ui/recording_windows.h"

namespace vantors {
namespace {

// Virtual time with nothing from outside: a pause jumps the clock.
class RoomFixture {
 public:
  explicit RoomFixture(Dice dice = Dice())
      : folder_(MakeFolder()),
        loop_(backend_),
        client_(loop_, [this](const std::string& e) { events_.push_back(e); }),
        windows_([this](const std::string& e) { events_.push_back(e); }, answers_),
        lines_(loop_, client_, 1),
        bot_(BotPorts{loop_, client_, windows_, lines_, folder_.string()}, std::move(dice)) {
    client_.SignOn("Owner");
    client_.OpenRoom("lobby");
    client_.SetOwner(true);
    // Only the routine under test runs; the always-on timers stay still.
    bot_.state().form1.Timer1.SetEnabled(false);
    bot_.state().form1.Timer4.SetEnabled(false);
  }
  ~RoomFixture() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  Bot& bot() { return bot_; }
  Micros Now() const { return loop_.Now(); }
  FakeClient& client() { return client_; }
  // The bodies sent since the last call, without the announcement prefix.
  std::vector<std::string> TakeSent() {
    std::vector<std::string> sent;
    const std::string head = "send: " + std::string(kAnnouncementPrefix);
    for (const auto& e : events_) {
      if (e.starts_with(head)) sent.push_back(e.substr(head.size()));
    }
    events_.clear();
    return sent;
  }
  std::string ReadFile(const std::string& name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  static std::filesystem::path MakeFolder() {
    static int n = 0;
    auto path = std::filesystem::temp_directory_path() /
                ("vantors-moderation-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::filesystem::create_directories(path);
    return path;
  }

  std::filesystem::path folder_;
  VirtualClock backend_;
  EventLoop loop_;
  std::vector<std::string> events_;
  FakeClient client_;
  RecordingWindows::Answers answers_;
  RecordingWindows windows_;
  FakeChatLineSource lines_;
  Bot bot_;
};

struct PermissionCase {
  bool op, imm, deop, unimm;
  std::string commands;  // what follows "the commands: <font color=#666666>"
};

class OpCommandsLine : public ::testing::TestWithParam<PermissionCase> {};

const char* Caption(bool allowed) { return allowed ? kAllowed : kWithheld; }

TEST_P(OpCommandsLine, EveryCombinationAnnouncesAndKeepsTheNewOperator) {
  const PermissionCase& c = GetParam();
  RoomFixture room;
  Form1State& f1 = room.bot().state().form1;
  f1.Label9 = Caption(c.op);
  f1.Label10 = Caption(c.imm);
  f1.Label11 = Caption(c.deop);
  f1.Label12 = Caption(c.unimm);
  f1.List3 = {"Al"};
  room.client().Join("Bob");
  OpByFragment(room.bot(), "bo");
  EXPECT_EQ(room.TakeSent(),
            (std::vector<std::string>{
                "<font color=#666666>Bob<font color=#000001> is now a operator (<b><font color=#666666>2<font color=#000001></b>).",
                "the commands: <font color=#666666>" + c.commands}));
  EXPECT_EQ(f1.List3, (List{"Al", "Bob"}));
  EXPECT_EQ(room.ReadFile("oped.vnt"), "Al\r\nBob\r\n");
}

// The first eight are the table's own lines (op and imm in their own order);
// the other eight name eject and uneject, then each granted command.
INSTANTIATE_TEST_SUITE_P(
    Permissions, OpCommandsLine,
    ::testing::Values(PermissionCase{true, true, false, false, " .eject .uneject .op .imm"},
                      PermissionCase{true, false, false, false, " .eject .uneject .op"},
                      PermissionCase{false, true, false, false, " .eject .uneject .imm"},
                      PermissionCase{true, true, true, true, " .eject .uneject .imm .op .deop .unimm"},
                      PermissionCase{true, true, true, false, " .eject .uneject .imm .op .deop"},
                      PermissionCase{true, true, false, true, " .eject .uneject .imm .op .unimm"},
                      PermissionCase{false, false, false, false, " .eject .uneject"},
                      PermissionCase{false, true, false, true, " .eject .uneject .imm .unimm"},
                      PermissionCase{false, false, true, false, " .eject .uneject .deop"},
                      PermissionCase{false, false, false, true, " .eject .uneject .unimm"},
                      PermissionCase{false, false, true, true, " .eject .uneject .deop .unimm"},
                      PermissionCase{true, false, true, false, " .eject .uneject .op .deop"},
                      PermissionCase{true, false, false, true, " .eject .uneject .op .unimm"},
                      PermissionCase{true, false, true, true, " .eject .uneject .op .deop .unimm"},
                      PermissionCase{false, true, true, false, " .eject .uneject .imm .deop"},
                      PermissionCase{false, true, true, true, " .eject .uneject .imm .deop .unimm"}));

TEST(OpCommand, OppingAnOperatorAgainCountsTheSecondCopy) {
  RoomFixture room;
  Form1State& f1 = room.bot().state().form1;
  f1.List3 = {"Bob"};
  room.client().Join("Bob");
  OpByFragment(room.bot(), "BOB");
  const auto sent = room.TakeSent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0],
            "<font color=#666666>Bob<font color=#000001> is now a operator (<b><font color=#666666>2<font color=#000001></b>).");
  EXPECT_EQ(f1.List3, List{"Bob"});
}

struct TauntCase {
  double drawn;
  std::string rest;
};

TEST(SendTaunt, RowIsTheWholePartOfSevenTimesTheNumberDrawn) {
  const TauntCase cases[] = {
      {0.0, "</u><font color=#000001> shut the fuck up man<i>!</i>"},
      {0.142857, "</u><font color=#000001> shut the fuck up man<i>!</i>"},
      {0.142858, "</u><font color=#000001> you just got xed<i>!</i>"},
      {0.3, "</u><font color=#000001> have you ever been called a newb<i>!?</i>"},
      {0.5, "</u><font color=#000001> look dont type, ok<i>!</i>"},
      {0.6, "</u><font color=#000001> your ignored moron<i>!</i>"},
      {0.75, "</u><font color=#000001> ==\\\\>  X<i>!</i>"},
      {0.999999, "</u><font color=#000001> and another one<i>!</i>"},
  };
  std::deque<double> draws;
  for (const auto& c : cases) draws.push_back(c.drawn);
  RoomFixture room(Dice([&draws] {
    const double d = draws.front();
    draws.pop_front();
    return d;
  }));
  for (const auto& c : cases) {
    SendTaunt(room.bot(), "Bob");
    EXPECT_EQ(room.TakeSent(), std::vector<std::string>{"<font color=#666666><u>Bob" + c.rest}) << c.drawn;
  }
}

TEST(SendTaunt, EveryStartDrawsTheSameRows) {
  std::vector<std::string> first;
  std::vector<std::string> second;
  for (auto* out : {&first, &second}) {
    RoomFixture room;
    for (int i = 0; i < 5; ++i) SendTaunt(room.bot(), "Bob");
    *out = room.TakeSent();
  }
  EXPECT_EQ(first, second);
  EXPECT_EQ(first.size(), 5u);
}

struct RefusalCase {
  std::string text;
  std::string Form1State::*permission;
  std::string refusal;
};

TEST(OperatorChannel, AWithheldCommandIsRefusedThenTwoSecondsPass) {
  const RefusalCase cases[] = {
      {".op zoe", &Form1State::Label9, "operators may not op users<i>!</i>"},
      {".imm zoe", &Form1State::Label10, "operators may not immune users<i>!</i>"},
      {".DEOP zoe", &Form1State::Label11, "operators may not deop other operators<i>!</i>"},
      {".Unimm zoe", &Form1State::Label12, "operators may not un-immune immuned users<i>!</i>"},
  };
  for (const RefusalCase& c : cases) {
    RoomFixture room;
    Form1State& f1 = room.bot().state().form1;
    f1.List3 = {"Carl", "Zoe"};
    f1.List4 = {"Zoe"};
    room.client().Join("Carl");
    room.client().Join("Zoe");
    const Micros before = room.Now();
    OnChatLine(room.bot(), "Carl", c.text);
    EXPECT_EQ(room.TakeSent(), std::vector<std::string>{c.refusal}) << c.text;
    EXPECT_EQ(room.Now() - before, SecondsToMicros(2)) << c.text;

    // Granted, the same line does its work and nothing waits; nothing else
    // is granted by it.
    f1.*c.permission = kAllowed;
    const Micros granted = room.Now();
    OnChatLine(room.bot(), "Carl", c.text);
    const auto sent = room.TakeSent();
    ASSERT_FALSE(sent.empty()) << c.text;
    EXPECT_EQ(sent.front().find("operators may not"), std::string::npos) << c.text;
    EXPECT_EQ(room.Now(), granted) << c.text;
  }
}

TEST(OperatorChannel, ALineWithoutASenderIsNoOperators) {
  RoomFixture room;
  Form1State& f1 = room.bot().state().form1;
  room.client().Join("Zed");
  for (const List& operators : {List{}, List{"Al", "Bo"}}) {
    f1.List3 = operators;
    OnChatLine(room.bot(), "", ".eject zed");
    EXPECT_TRUE(room.TakeSent().empty());
    EXPECT_EQ(room.client().room()->people.size(), 2u);
  }
}

}  // namespace
}  // namespace vantors
