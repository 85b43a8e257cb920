// Which lines of a transcript are new between two reads, and how the
// operators' chat-line source keeps track of several room windows.
#include "client/transcript_follower.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <random>

namespace vantors {
namespace {

using Lines = std::vector<std::string>;

std::string Join(const Lines& lines, const char* sep = "\r") {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) out += sep;
    out += lines[i];
  }
  return out;
}

struct DiffCase {
  const char* what;
  Lines before;
  Lines after;
  Lines fresh;
};

void PrintTo(const DiffCase& c, std::ostream* out) { *out << c.what; }

class FollowerDiff : public ::testing::TestWithParam<DiffCase> {};

TEST_P(FollowerDiff, RaisesOnlyTheNewLines) {
  const DiffCase& c = GetParam();
  TranscriptFollower follower;
  follower.Reset(Join(c.before));
  EXPECT_EQ(follower.Update(Join(c.after)), c.fresh) << c.what;
  // A second read of the same text has nothing new.
  EXPECT_EQ(follower.Update(Join(c.after)), Lines{}) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Reads, FollowerDiff,
    ::testing::Values(
        DiffCase{"nothing changed", {"a:  1", "b:  2"}, {"a:  1", "b:  2"}, {}},
        DiffCase{"one line appended", {"a:  1"}, {"a:  1", "b:  2"}, {"b:  2"}},
        DiffCase{"several appended", {"a:  1"}, {"a:  1", "b:  2", "c:  3"}, {"b:  2", "c:  3"}},
        DiffCase{"first lines of an empty room", {}, {"a:  1", "b:  2"}, {"a:  1", "b:  2"}},
        DiffCase{"the same line again", {"a:  hi"}, {"a:  hi", "a:  hi"}, {"a:  hi"}},
        DiffCase{"the same line twice more", {"a:  hi", "a:  hi"}, {"a:  hi", "a:  hi", "a:  hi", "a:  hi"},
                 {"a:  hi", "a:  hi"}},
        DiffCase{"a repeated pair", {"x", "y"}, {"x", "y", "x", "y"}, {"x", "y"}},
        DiffCase{"trimmed from the top", {"a", "b", "c"}, {"b", "c"}, {}},
        DiffCase{"trimmed and appended", {"a", "b", "c"}, {"c", "d"}, {"d"}},
        DiffCase{"trimmed and the last line repeated", {"a", "b", "c"}, {"c", "c"}, {"c"}},
        DiffCase{"trimmed to nothing", {"a", "b"}, {}, {}},
        DiffCase{"kept at a fixed size while a line came", {"a:  1", "b:  2", "c:  3"}, {"b:  2", "c:  3", "d:  4"},
                 {"d:  4"}},
        DiffCase{"kept at a fixed size while lines came", {"a", "b", "c", "d"}, {"c", "d", "e", "f"}, {"e", "f"}},
        DiffCase{"the last line grew", {"a:  1", "amy:  .eject b"}, {"a:  1", "amy:  .eject bob"}, {}},
        DiffCase{"the last line grew, then lines came", {"a", "b"}, {"a", "b and more", "c"}, {"c"}},
        DiffCase{"trimmed and the last line grew", {"a", "b", "c"}, {"b", "c and more"}, {}},
        DiffCase{"trimmed, grown, appended", {"a", "b", "c"}, {"c and more", "d"}, {"d"}},
        DiffCase{"grown among repeats", {"x", "x", "x"}, {"x", "x", "xy", "x"}, {"x"}},
        // Only the last line can grow: an earlier line that changed is another line.
        DiffCase{"a line before the last changed", {"a", "b"}, {"a and more", "b"}, {"a and more", "b"}},
        DiffCase{"cleared, then new lines", {"a", "b"}, {"x", "y"}, {"x", "y"}},
        DiffCase{"cleared, then the old first line", {"a", "b"}, {"a"}, {"a"}},
        // Cannot be told from "a trimmed": raising nothing never repeats a line.
        DiffCase{"cleared, then the old last line", {"a", "b"}, {"b"}, {}},
        // Cannot be told from "nothing happened".
        DiffCase{"kept at a fixed size, all lines alike", {"x", "x"}, {"x", "x"}, {}}));

TEST(TranscriptFollower, EmptyLinesAreNotLines) {
  EXPECT_EQ(TranscriptLines(""), std::vector<std::string_view>{});
  EXPECT_EQ(TranscriptLines("\r\ra\r\rb\r"), (std::vector<std::string_view>{"a", "b"}));
  TranscriptFollower follower;
  follower.Reset("a:  1\r");
  EXPECT_EQ(follower.Update("a:  1\rb:  2\r"), Lines{"b:  2"});
  EXPECT_EQ(follower.Update("\ra:  1\rb:  2\r\r"), Lines{});
  // A text that ended with a line break grows by a new line, not in place.
  EXPECT_EQ(follower.Update("\ra:  1\rb:  2\r\rc:  3"), Lines{"c:  3"});
}

// A client doing, at random, everything it may do between two reads: lines
// arrive, the last line grows, lines are trimmed from the top, the text is
// cleared, and a size limit drops lines as they arrive. Every line is
// unique, so at each read the new lines are known exactly: those that arrived
// since the previous read and are still there.
TEST(TranscriptFollower, RaisesExactlyTheLinesThatArrived) {
  struct Line {
    int id;
    std::string text;
  };
  std::mt19937 random(13);
  const auto roll = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::deque<Line> transcript;
  std::size_t cap = 0;  // bytes, 0: none
  const auto bytes = [&] {
    std::size_t total = 0;
    for (const Line& line : transcript) total += line.text.size() + 1;
    return total;
  };
  const auto text = [&] {
    std::string out;
    for (const Line& line : transcript) out += line.text + "\r";
    return out;
  };
  TranscriptFollower follower;
  int next_id = 0, seen_up_to = -1, raised = 0;
  for (int step = 0; step < 20000; ++step) {
    switch (roll(12)) {
      case 0:
        if (!transcript.empty()) transcript.back().text += std::string(1 + roll(3), 'x');
        break;
      case 1:
        for (int n = roll(4); n > 0 && !transcript.empty(); --n) transcript.pop_front();
        break;
      case 2:
        if (roll(10) == 0) transcript.clear();
        break;
      case 3:
        cap = roll(3) == 0 ? 0 : 40 + 20 * static_cast<std::size_t>(roll(5));
        break;
      case 4:
      case 5: {
        Lines expected;
        for (const Line& line : transcript) {
          if (line.id > seen_up_to) expected.push_back(line.text);
        }
        const Lines fresh = follower.Update(text());
        ASSERT_EQ(fresh, expected) << "at step " << step;
        raised += static_cast<int>(fresh.size());
        seen_up_to = next_id - 1;
        break;
      }
      default: {
        char id[16];
        std::snprintf(id, sizeof id, "m%05d", next_id);
        transcript.push_back(Line{next_id++, std::string(id) + ":  " + (roll(2) ? "hi" : ".eject b")});
        while (cap != 0 && bytes() > cap && !transcript.empty()) transcript.pop_front();
      }
    }
  }
  EXPECT_GT(raised, 5000);  // the run did reach the reads it means to
}

TEST(TranscriptFollower, LongRepetitiveTranscripts) {
  // 20 000 identical lines, trimmed by one and grown by two, many times: the
  // worst case for the alignment (a naive search takes minutes here).
  Lines lines(20000, "bob:  spam");
  TranscriptFollower follower;
  follower.Reset(Join(lines));
  for (int i = 0; i < 20; ++i) {
    lines.erase(lines.begin());
    lines.push_back("amy:  hello " + std::to_string(i));
    lines.push_back("bob:  spam");
    EXPECT_EQ(follower.Update(Join(lines)), (Lines{"amy:  hello " + std::to_string(i), "bob:  spam"}));
  }
}

TEST(TranscriptWatch, RoomWindowsAreFollowedApart) {
  TranscriptWatch watch;
  watch.Baseline(7, "a:  old");
  EXPECT_EQ(watch.Update(7, "a:  old\ra:  new"), Lines{"a:  new"});
  // No room: nothing, and the first room's place is kept.
  EXPECT_EQ(watch.Update(0, "ignored"), Lines{});
  // A room that opened since the baseline: all its lines are new.
  EXPECT_EQ(watch.Update(9, "b:  first\rb:  second"), (Lines{"b:  first", "b:  second"}));
  // Back in the first room: only what arrived there meanwhile.
  EXPECT_EQ(watch.Update(7, "a:  old\ra:  new\ra:  later"), Lines{"a:  later"});
  EXPECT_EQ(watch.Update(9, "b:  first\rb:  second"), Lines{});
}

TEST(TranscriptWatch, ClosedWindowsAreForgotten) {
  TranscriptWatch watch;
  watch.Baseline(1, "x");
  watch.Baseline(2, "y");
  watch.Retain([](TranscriptWatch::WindowId id) { return id == 2; });
  EXPECT_FALSE(watch.Knows(1));
  EXPECT_TRUE(watch.Knows(2));
  for (TranscriptWatch::WindowId id = 100; id < 100 + 2 * TranscriptWatch::kMaxWindows; ++id) {
    watch.Baseline(id, "z");
  }
  EXPECT_EQ(watch.WindowCount(), TranscriptWatch::kMaxWindows);
  EXPECT_TRUE(watch.Knows(100 + 2 * TranscriptWatch::kMaxWindows - 1));
}

}  // namespace
}  // namespace vantors
