// Reading the end of a transcript control: the last line found by each kind
// of control, wrapped lines walked back, what a look costs when nothing is
// new (one small message, whatever the size), and every change noticed,
// including those that keep the text's length.
#include "client/transcript_tail.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/line_rules.h"
#include "tests/support/fake_transcript_control.h"

namespace vantors {
namespace {

using testing::FakeControl;
using testing::Filler;
using Kind = FakeControl::Kind;
constexpr Kind kKinds[] = {Kind::RichEdit, Kind::RowsOnly, Kind::Plain};

const std::string kLong = "bob:  " + std::string(150, 'w') + " and the end";

TEST(TranscriptTail, FindsTheLastLineOfEveryKindOfControl) {
  const std::vector<std::string> texts = {
      "",
      "no return at all",
      "owner:  one\rbob:  two\rcarol:  three",
      "owner:  one\rbob:  two\r",
      "a:  x\r" + kLong,
      kLong + "\r" + kLong,
      "\r\r",
  };
  for (Kind kind : kKinds) {
    for (const std::string& text : texts) {
      FakeControl control(kind, text);
      TranscriptTail tail;
      ASSERT_TRUE(tail.Look(control));
      EXPECT_EQ(tail.LastLine(), std::string(LastLineOf(text))) << static_cast<int>(kind) << " " << text;
      EXPECT_EQ(tail.LastLineStart(), static_cast<std::int64_t>(text.size() - LastLineOf(text).size()));
      // A second look agrees.
      ASSERT_TRUE(tail.Look(control));
      EXPECT_EQ(tail.LastLine(), std::string(LastLineOf(text)));
    }
  }
}

TEST(TranscriptTail, AnIdleLookCostsOneSmallMessageWhateverTheSize) {
  std::vector<int> messages;
  std::vector<std::size_t> bytes;
  for (std::size_t size : {1u << 10, 32u << 10, 256u << 10, 1u << 20}) {
    FakeControl control(Kind::RichEdit, Filler(size) + "\r" + kLong);
    TranscriptTail tail;
    ASSERT_TRUE(tail.Look(control));
    control.ResetCounts();
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(tail.Look(control));
    EXPECT_EQ(control.whole_reads, 0);
    messages.push_back(control.messages);
    bytes.push_back(control.bytes);
    EXPECT_EQ(tail.LastLine(), kLong);
  }
  // One message per look, and no more than the last line and its return copied.
  EXPECT_EQ(messages.front(), 10);
  EXPECT_LE(bytes.front(), 10 * (kLong.size() + 1));
  EXPECT_TRUE(std::all_of(messages.begin(), messages.end(), [&](int m) { return m == messages.front(); }));
  EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [&](std::size_t b) { return b == bytes.front(); }));
}

TEST(TranscriptTail, RowsOnlyAndPlainControlsCostWhatTheyMust) {
  const std::string text = Filler(64u << 10) + "\r" + kLong;
  FakeControl rows(Kind::RowsOnly, text);
  FakeControl plain(Kind::Plain, text);
  TranscriptTail rows_tail;
  TranscriptTail plain_tail;
  ASSERT_TRUE(rows_tail.Look(rows));
  ASSERT_TRUE(plain_tail.Look(plain));
  rows.ResetCounts();
  plain.ResetCounts();
  ASSERT_TRUE(rows_tail.Look(rows));
  ASSERT_TRUE(plain_tail.Look(plain));
  // The row count and the last row; the text, whole, once.
  EXPECT_EQ(rows.messages, 2);
  EXPECT_LE(rows.bytes, 41u);
  EXPECT_EQ(plain.whole_reads, 1);
  EXPECT_EQ(rows_tail.LastLine(), kLong);
  EXPECT_EQ(plain_tail.LastLine(), kLong);
  // A rich-edit control with no memory in the client to read ranges into
  // is read by its rows.
  FakeControl no_block(Kind::RichEdit, text);
  no_block.capacity = 0;
  TranscriptTail no_block_tail;
  ASSERT_TRUE(no_block_tail.Look(no_block));
  EXPECT_EQ(no_block_tail.kind(), TranscriptTail::Kind::Rows);
  EXPECT_EQ(no_block_tail.LastLine(), kLong);
}

struct ChangeCase {
  const char* what;
  std::string before;
  std::string after;
  bool continuous;        // only added at the end
  std::string appended;   // what was added, when continuous
};

std::vector<ChangeCase> ChangeCases() {
  const std::string base = Filler(2000);
  return {
      {"a line added", base + "\rbob:  hi", base + "\rbob:  hi\rcarol:  yo", true, "\rcarol:  yo"},
      {"lines added past the slack", base + "\rbob:  hi", base + "\rbob:  hi\r" + Filler(5000), true,
       "\r" + Filler(5000)},
      {"a line after a final return", base + "\r", base + "\rbob:  hi", true, "bob:  hi"},
      {"the last line grew", base + "\rbob:  h", base + "\rbob:  hi there", true, "i there"},
      {"trimmed at the top, the same length", "aa:  11\rbb:  22\rcc:  33", "bb:  22\rcc:  33\rdd:  44", false, ""},
      {"the last line replaced, the same length", base + "\rbob:  one", base + "\rbob:  two", false, ""},
      {"cleared", base + "\rbob:  hi", "", false, ""},
      {"cleared and a new line", base + "\rbob:  hi", "carol:  new", false, ""},
      {"trimmed and a long line", base + "\rbob:  hi", base.substr(500) + "\rbob:  hi\r" + kLong, false, ""},
  };
}

TEST(TranscriptTail, NoticesEveryChangeAndTellsAdditionsFromBreaks) {
  for (Kind kind : kKinds) {
    for (const ChangeCase& c : ChangeCases()) {
      FakeControl control(kind, c.before);
      TranscriptTail tail;
      ASSERT_TRUE(tail.Look(control));
      tail.TakeFresh();
      const std::uint64_t breaks = tail.Breaks();
      control.text = c.after;
      ASSERT_TRUE(tail.Look(control)) << c.what;
      EXPECT_EQ(tail.LastLine(), std::string(LastLineOf(c.after))) << c.what << " kind " << static_cast<int>(kind);
      const TranscriptTail::Fresh fresh = tail.TakeFresh();
      // Row-only controls cannot tell an addition from a break.
      if (kind == Kind::RowsOnly) continue;
      EXPECT_EQ(fresh.continuous, c.continuous) << c.what << " kind " << static_cast<int>(kind);
      EXPECT_EQ(fresh.appended, c.appended) << c.what;
      EXPECT_EQ(tail.Breaks() != breaks, !c.continuous) << c.what;
    }
  }
}

// What tells one line from another when the client shows only text: the
// count of lines added grows with every new line, an equal one said again
// too, and not when lines go from the top.
TEST(TranscriptTail, CountsTheLinesAddedAnEqualLineAgainToo) {
  for (Kind kind : kKinds) {
    FakeControl control(kind, "a:  1\rb:  .eject bo");
    TranscriptTail tail;
    ASSERT_TRUE(tail.Look(control));
    const std::uint64_t first = tail.LinesAdded();
    control.text += "\rb:  .eject bo";
    ASSERT_TRUE(tail.Look(control));
    EXPECT_GT(tail.LinesAdded(), first) << static_cast<int>(kind);
    const std::uint64_t second = tail.LinesAdded();
    control.text = "b:  .eject bo\rb:  .eject bo";
    ASSERT_TRUE(tail.Look(control));
    EXPECT_EQ(tail.LinesAdded(), second) << static_cast<int>(kind);
    EXPECT_EQ(tail.LastLine(), "b:  .eject bo");
  }
}

TEST(TranscriptTail, ReadsTheWholeTextInTheControlsOwnTermsAndGoesOnFromIt) {
  const std::string text = Filler(200u << 10) + "\rbob:  last";
  for (Kind kind : kKinds) {
    FakeControl control(kind, text);
    control.capacity = 4096;
    TranscriptTail tail;
    ASSERT_TRUE(tail.Look(control));
    const std::optional<std::string> whole = tail.ReadWhole(control);
    ASSERT_TRUE(whole);
    EXPECT_EQ(*whole, text) << static_cast<int>(kind);
    tail.Adopt(*whole);
    control.text += "\rcarol:  more";
    ASSERT_TRUE(tail.Look(control));
    if (kind != Kind::RowsOnly) {
      EXPECT_EQ(tail.TakeFresh().appended, "\rcarol:  more");
    }
    EXPECT_EQ(tail.LastLine(), "carol:  more");
  }
}

TEST(TranscriptTail, AControlThatDoesNotAnswerKeepsWhatWasKnown) {
  FakeControl control(Kind::RichEdit, "bob:  hi");
  TranscriptTail tail;
  ASSERT_TRUE(tail.Look(control));
  control.answers = false;
  EXPECT_FALSE(tail.Look(control));
  EXPECT_EQ(tail.LastLine(), "bob:  hi");
}

TEST(TranscriptTail, LinesAppendedLeaveOutTheRestOfAnOldLine) {
  struct Case {
    std::string before, appended;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a:  1", "\rb:  2\rc:  3", {"b:  2", "c:  3"}},
      {"a:  1\r", "b:  2", {"b:  2"}},
      {"", "b:  2", {"b:  2"}},
      {"a:  1", "1 more", {}},
      {"a:  1", "1 more\rb:  2", {"b:  2"}},
      {"a:  1", "\r\rb:  2\r", {"b:  2"}},
  };
  for (const Case& c : cases) EXPECT_EQ(LinesAppended(c.before, c.appended), c.lines) << c.before << "|" << c.appended;
}

}  // namespace
}  // namespace vantors
