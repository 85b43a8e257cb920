// Which lines of a transcript are new between two reads, and how the
// operators' chat-line source keeps track of several room windows.
#include "client/transcript_follower.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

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
        DiffCase{"cleared, then new lines", {"a", "b"}, {"x", "y"}, {"x", "y"}},
        DiffCase{"cleared, then the old first line", {"a", "b"}, {"a"}, {"a"}},
        // Cannot be told from "a trimmed": raising nothing never repeats a line.
        DiffCase{"cleared, then the old last line", {"a", "b"}, {"b"}, {}}));

TEST(TranscriptFollower, EmptyLinesAreNotLines) {
  EXPECT_EQ(TranscriptLines(""), std::vector<std::string_view>{});
  EXPECT_EQ(TranscriptLines("\r\ra\r\rb\r"), (std::vector<std::string_view>{"a", "b"}));
  TranscriptFollower follower;
  follower.Reset("a:  1\r");
  EXPECT_EQ(follower.Update("a:  1\rb:  2\r"), Lines{"b:  2"});
  EXPECT_EQ(follower.Update("\ra:  1\rb:  2\r\r"), Lines{});
}

TEST(TranscriptFollower, ALineThatGrewIsNotAnAppend) {
  // The old text is a byte prefix of the new one, but not at a line boundary:
  // the last line changed, so it is compared as a line.
  TranscriptFollower follower;
  follower.Reset("a\rb");
  EXPECT_EQ(follower.Update("a\rb\rc"), Lines{"c"});
  const Lines fresh = follower.Update("a\rb\rcd");
  EXPECT_NE(std::find(fresh.begin(), fresh.end(), "cd"), fresh.end());
  EXPECT_EQ(std::find(fresh.begin(), fresh.end(), "d"), fresh.end());
}

TEST(TranscriptFollower, LongTranscriptsStayLinear) {
  // 20 000 identical lines, trimmed by one and grown by two, many times: the
  // worst case for a naive overlap search.
  Lines lines(20000, "bob:  spam");
  TranscriptFollower follower;
  follower.Reset(Join(lines));
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 20; ++i) {
    lines.erase(lines.begin());
    lines.push_back("amy:  hello " + std::to_string(i));
    lines.push_back("bob:  spam");
    EXPECT_EQ(follower.Update(Join(lines)), (Lines{"amy:  hello " + std::to_string(i), "bob:  spam"}));
  }
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 2000);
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
