#include "core/paced_sender.h"

#include <gtest/gtest.h>

#include "base/virtual_clock.h"

namespace vantors {
namespace {

// A paced sender at 2 lines in 10 s with a queue of 3, over virtual time;
// each line sent is kept with the second it went out at.
class Paced : public ::testing::Test {
 protected:
  PacedSender& Sender(int lines = 2, double seconds = 10, int queue = 3) {
    PaceSettings pace;
    pace.lines = lines;
    pace.seconds = seconds;
    pace.queue = queue;
    sender_ = std::make_unique<PacedSender>(
        loop_, pace, [this](const std::string& body) { sent_.emplace_back(static_cast<double>(clock_.now) / 1e6, body); },
        [this](const std::string& body, const std::vector<std::string>& names) {
          dropped_.push_back(body + (names.empty() ? "" : " / " + names.front()));
        });
    return *sender_;
  }
  void RunFor(double seconds) { loop_.PumpUntil(clock_.now + SecondsToMicros(seconds)); }

  VirtualClock clock_;
  EventLoop loop_{clock_};
  std::unique_ptr<PacedSender> sender_;
  std::vector<std::pair<double, std::string>> sent_;
  std::vector<std::string> dropped_;
};

TEST_F(Paced, LinesTheWindowAllowsGoAtOnceTheRestAsItFrees) {
  PacedSender& sender = Sender();
  sender.Answer("a");
  sender.Answer("b");
  const auto c = sender.Answer("c");
  EXPECT_EQ(sent_.size(), 2u);  // at once
  EXPECT_FALSE(sender.Sent(c));
  RunFor(30);
  EXPECT_TRUE(sender.Sent(c));
  ASSERT_EQ(sent_.size(), 3u);
  EXPECT_EQ(sent_[2], std::make_pair(10.0, std::string("c")));  // when the first line's window ended
}

TEST_F(Paced, AnswersGoBeforeActsAndActsOfAKindMerge) {
  PacedSender& sender = Sender(1, 10, 10);
  sender.Answer("first");
  sender.Act(OneAct(ActKind::FloodEject, "a", "41"));
  sender.Act(OneAct(ActKind::PermIgnore, "z"));
  sender.Act(OneAct(ActKind::FloodEject, "b", "42"));
  sender.Answer("answer");
  sender.Act(OneAct(ActKind::FloodEject, "c", "43"));
  EXPECT_EQ(sender.Waiting(), 3u);
  RunFor(60);
  ASSERT_EQ(sent_.size(), 4u);
  EXPECT_EQ(sent_[1].second, "answer");
  EXPECT_EQ(sent_[2].second,
            "<font color=#666666><u>a</u>, <u>b</u>, <u>c</u><font color=#000001> have been ejected for flooding "
            "(<b><font color=#666666>41\u201343<font color=#000001></b>).");
  EXPECT_EQ(sent_[3].second, "<font color=#666666><u>z</u><font color=#000001> caught by permi ignore");
  // Never more than one line in any ten seconds.
  for (std::size_t i = 1; i < sent_.size(); ++i) EXPECT_GE(sent_[i].first - sent_[i - 1].first, 10.0) << i;
}

TEST_F(Paced, OneActReadsAsTheRulesOwnLineAndAMergedLineHasABound) {
  EXPECT_EQ(ActAnnouncementBody(OneAct(ActKind::FloodEject, "Kim", "7")),
            "<font color=#666666><u>Kim</u><font color=#000001> has been ejected for flooding "
            "(<b><font color=#666666>7<font color=#000001></b>).");
  PacedSender& sender = Sender(1, 10, 1000);
  sender.Answer("fills the window");
  for (int i = 0; i < 200; ++i) sender.Act(OneAct(ActKind::FloodIgnore, "member" + std::to_string(i)));
  RunFor(1000);
  ASSERT_GT(sent_.size(), 2u);
  std::size_t named = 0;
  for (std::size_t i = 1; i < sent_.size(); ++i) {
    EXPECT_LE(sent_[i].second.size(), PacedSender::kMaxMergedBody);
    for (std::size_t at = 0; (at = sent_[i].second.find("<u>member", at)) != std::string::npos; ++at) ++named;
  }
  EXPECT_EQ(named, 200u);  // everyone is named once
}

TEST_F(Paced, PastTheBoundTheOldestActGoesAndIsTold) {
  PacedSender& sender = Sender(1, 10, 2);
  sender.Answer("fills the window");
  sender.Act(OneAct(ActKind::AutoEject, "a", "", " auto ejected - one"));
  sender.Act(OneAct(ActKind::AutoEject, "b", "", " auto ejected - two"));
  sender.Answer("kept");
  ASSERT_EQ(dropped_.size(), 1u);
  EXPECT_EQ(dropped_[0], "<font color=#c0c0c0><u>a auto ejected - one / a");
  RunFor(60);
  ASSERT_EQ(sent_.size(), 3u);
  EXPECT_EQ(sent_[1].second, "kept");
  EXPECT_EQ(sent_[2].second, "<font color=#c0c0c0><u>b auto ejected - two");
}

TEST_F(Paced, OffEverythingGoesAtOnce) {
  PacedSender& sender = Sender(0, 0, 1);
  for (int i = 0; i < 10; ++i) sender.Act(OneAct(ActKind::PermIgnore, "m"));
  EXPECT_EQ(sent_.size(), 10u);
  EXPECT_EQ(sender.Waiting(), 0u);
}

}  // namespace
}  // namespace vantors
