// The real-time loop over a pipe: piped lines are paced (each after the
// room's readers have ticked, never inside a pause), timers keep their
// intervals, the end of input is told once and only after the last line was
// seen.
#include "sim/realtime_backend.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "base/event_loop.h"
#include "sim/terminal.h"

namespace vantors::sim {
namespace {

// A loop in real time over a pipe, with the terminal in line mode.
class RealtimeLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe(fds_), 0);
    null_ = open("/dev/null", O_WRONLY);
    terminal_ = std::make_unique<Terminal>(fds_[0], null_, TerminalSetup{});
    backend_ = std::make_unique<RealtimeBackend>(
        *terminal_,
        [this](const std::string& line) {
          played_.push_back(line);
          depths_.push_back(loop_->Depth());
          last_line_ = line;
          return true;
        },
        [this] {
          ++ends_;
          seen_at_end_ = seen_;
        },
        [this] { return loop_->Depth() <= 1; });
    loop_ = std::make_unique<EventLoop>(*backend_);
  }
  void TearDown() override {
    loop_.reset();
    backend_.reset();
    terminal_.reset();
    if (fds_[1] >= 0) close(fds_[1]);
    close(fds_[0]);
    close(null_);
  }
  void Send(const std::string& text) { ASSERT_EQ(write(fds_[1], text.data(), text.size()), static_cast<ssize_t>(text.size())); }
  void CloseInput() {
    close(fds_[1]);
    fds_[1] = -1;
  }

  int fds_[2] = {-1, -1};
  int null_ = -1;
  std::unique_ptr<Terminal> terminal_;
  std::unique_ptr<RealtimeBackend> backend_;
  std::unique_ptr<EventLoop> loop_;
  std::vector<std::string> played_;
  std::vector<int> depths_;
  int ends_ = 0;
  std::string last_line_;               // the room's last line
  std::vector<std::string> seen_;       // what a reader of the last line saw
  std::vector<std::string> seen_at_end_;
};

TEST_F(RealtimeLoop, PipedLinesWaitForAPauseToEnd) {
  std::thread writer([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Send("one\r\ntw");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Send("o\n");
  });
  bool paused = false;
  loop_->Post(0, 1, [&] {
    loop_->Pause(0.3);
    paused = true;
  });
  loop_->PumpUntil(loop_->Now() + 500000);
  writer.join();
  EXPECT_TRUE(paused);
  EXPECT_EQ(played_, (std::vector<std::string>{"one", "two"}));
  for (int depth : depths_) EXPECT_EQ(depth, 1) << "a piped line was said inside a pause";
}

TEST_F(RealtimeLoop, EveryPipedLineIsSeenByAReaderOfTheLastLine) {
  // A reader like the owner engine: every 10 ms it looks at the last line
  // only; a line that does something holds it in a pause, as a command's
  // settle step does. Three lines at once, then the end: each is seen, in
  // order, and the end comes after the last was seen.
  Timer reader(*loop_, "reader", RealtimeBackend::kLookInterval, [&] {
    if (!seen_.empty() && seen_.back() == last_line_) return;
    seen_.push_back(last_line_);
    if (last_line_ == "b") loop_->Pause(0.05);
  });
  reader.SetEnabled(true);
  Send("a\nb\nc\n");
  CloseInput();
  loop_->PumpUntil(loop_->Now() + 400000);
  EXPECT_EQ(played_, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(seen_, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(ends_, 1);
  EXPECT_EQ(seen_at_end_, seen_);
}

TEST_F(RealtimeLoop, TimersKeepTheirIntervals) {
  // A handler that takes 4 ms of a 10 ms interval: the ticks stay on the
  // 10 ms grid (20 in 205 ms) instead of drifting to one every 14 ms.
  std::vector<Micros> ticks;
  Timer timer(*loop_, "t", 10000, [&] {
    ticks.push_back(loop_->Now());
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
  });
  const Micros enabled = loop_->Now();
  timer.SetEnabled(true);
  loop_->PumpUntil(enabled + 205000);
  const Micros end = loop_->Now();
  EXPECT_GE(ticks.size(), 16u);
  // Never early: the i-th tick comes at or after the i-th slot, and there
  // are never more ticks than slots that have passed.
  EXPECT_LE(static_cast<Micros>(ticks.size()), (end - enabled) / 10000);
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    EXPECT_GE(ticks[i], enabled + static_cast<Micros>(i + 1) * 10000) << "tick " << i;
  }
}

TEST_F(RealtimeLoop, EndOfInputIsToldOnceAfterTheLastLine) {
  Send("last line without newline");
  CloseInput();
  loop_->PumpUntil(loop_->Now() + 50000);
  EXPECT_EQ(played_, (std::vector<std::string>{"last line without newline"}));
  EXPECT_EQ(ends_, 1);
  EXPECT_EQ(terminal_->fd(), -1);  // nothing more to wait on
}

TEST_F(RealtimeLoop, ReadLineNowTakesOneLineAndLeavesTheRest) {
  Send("boss\n/join Zed\n");
  EXPECT_EQ(backend_->ReadLineNow(), std::optional<std::string>("boss"));
  EXPECT_TRUE(played_.empty());
  loop_->PumpUntil(loop_->Now() + 1000);
  EXPECT_EQ(played_, (std::vector<std::string>{"/join Zed"}));
  CloseInput();
  EXPECT_EQ(backend_->ReadLineNow(), std::nullopt);
}

// Lines entered at set moments after the start, typed or not, as the
// terminal hands them over.
class ScriptedInput : public LineInput {
 public:
  struct Entry {
    int at_ms;
    std::string text;
    bool typed;
  };
  explicit ScriptedInput(std::vector<Entry> entries)
      : entries_(std::move(entries)), start_(std::chrono::steady_clock::now()) {}
  int fd() const override { return -1; }
  void ReadReady() override {}
  void Interrupt() override {}
  const InputLine* PeekLine() const override {
    Arrive();
    return lines_.empty() ? nullptr : &lines_.front();
  }
  std::optional<InputLine> TakeLine() override {
    Arrive();
    if (lines_.empty()) return std::nullopt;
    InputLine line = lines_.front();
    lines_.erase(lines_.begin());
    return line;
  }
  bool Ended() const override { return false; }

 private:
  void Arrive() const {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
    while (next_ < entries_.size() && entries_[next_].at_ms <= ms) {
      lines_.push_back(InputLine{entries_[next_].text, entries_[next_].typed});
      ++next_;
    }
  }
  std::vector<Entry> entries_;
  std::chrono::steady_clock::time_point start_;
  mutable std::size_t next_ = 0;
  mutable std::vector<InputLine> lines_;
};

TEST(RealtimeOrder, TypedLinesWaitTheirTurnAndNoneIsHidden) {
  // A reader of the room's last line, like the owner engine: every 10 ms it
  // acts on a line it has not acted on, and each act holds it 0.3 s in a
  // settle step. Whatever mix of pasted, piped and typed lines comes, and
  // however fast, each is acted on, in the order it was entered.
  struct Case {
    const char* what;
    std::vector<ScriptedInput::Entry> input;
  };
  const Case cases[] = {
      {"paste, then type during the first settle",
       {{0, "p1", false}, {0, "p2", false}, {100, "t1", true}, {150, "t2", true}}},
      {"pipe, then type at once", {{0, "a", false}, {0, "b", false}, {0, "c", false}, {5, "t", true}}},
      {"a line typed every 50 ms",
       {{0, "t1", true}, {50, "t2", true}, {100, "t3", true}, {150, "t4", true}, {200, "t5", true}}},
      {"typing, then a paste, then typing",
       {{0, "t1", true}, {40, "p1", false}, {40, "p2", false}, {60, "t2", true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedInput input(c.input);
    std::unique_ptr<EventLoop> loop;
    std::string last_line;
    int last_id = 0, acted_id = 0;
    std::vector<std::string> entered, acted;
    for (const auto& e : c.input) entered.push_back(e.text);
    RealtimeBackend backend(
        input,
        [&](const std::string& line) {
          last_line = line;
          ++last_id;
          return true;
        },
        [] {}, [&] { return loop->Depth() <= 1; });
    loop = std::make_unique<EventLoop>(backend);
    Timer reader(*loop, "reader", RealtimeBackend::kLookInterval, [&] {
      if (last_id == acted_id) return;
      acted_id = last_id;
      acted.push_back(last_line);
      loop->Pause(0.2);
    });
    reader.SetEnabled(true);
    // Until every line is acted on (or long past when it should have been),
    // then a little longer: nothing more may come.
    const Micros give_up = loop->Now() + 5000000;
    while (acted.size() < entered.size() && loop->Now() < give_up) loop->PumpUntil(loop->Now() + 50000);
    loop->PumpUntil(loop->Now() + 300000);
    EXPECT_EQ(acted, entered);
  }
}

}  // namespace
}  // namespace vantors::sim
