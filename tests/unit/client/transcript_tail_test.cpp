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

// An idle look at every kind of control: the same few messages and bytes
// whatever the size of the text, never the whole text; one message, the
// change flag, where the control keeps one and the reader may clear it; the
// text's two signs otherwise.
TEST(TranscriptTail, AnIdleLookCostsTheSameFewMessagesWhateverTheSize) {
  struct Case {
    Kind kind;
    bool flag_writes;
    TranscriptTail::Witness witness;
    int messages;  // per idle look
  };
  const Case cases[] = {
      {Kind::RichEdit, true, TranscriptTail::Witness::Flag, 1},
      {Kind::RowsOnly, true, TranscriptTail::Witness::Flag, 1},
      {Kind::Plain, true, TranscriptTail::Witness::Signs, 2},
      {Kind::RichEdit, false, TranscriptTail::Witness::Signs, 2},
      {Kind::Plain, false, TranscriptTail::Witness::Signs, 2},
  };
  for (const Case& c : cases) {
    std::vector<std::size_t> bytes;
    for (std::size_t size : {1u << 10, 64u << 10, 1u << 20}) {
      FakeControl control(c.kind, Filler(size) + "\r" + kLong);
      TranscriptTail tail;
      tail.AllowFlagWrites(c.flag_writes);
      ASSERT_TRUE(tail.Look(control));
      EXPECT_EQ(tail.witness(), c.witness) << static_cast<int>(c.kind);
      control.ResetCounts();
      for (int i = 0; i < 10; ++i) ASSERT_TRUE(tail.Look(control));
      EXPECT_EQ(control.messages, 10 * c.messages) << static_cast<int>(c.kind) << " " << size;
      EXPECT_EQ(control.whole_reads, 0);
      EXPECT_EQ(control.flag_writes, 0);
      EXPECT_LE(control.bytes, 10 * TranscriptTail::kHeadChars);
      bytes.push_back(control.bytes);
      EXPECT_EQ(tail.LastLine(), kLong);
    }
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [&](std::size_t b) { return b == bytes.front(); }));
  }
  // A rich-edit control with no memory in the client to read ranges into
  // is read by its rows.
  FakeControl no_block(Kind::RichEdit, Filler(64u << 10) + "\r" + kLong);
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
  bool signs_show = true;  // the length or the first characters moved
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
      {"the last line replaced, the same length", base + "\rbob:  one", base + "\rbob:  two", false, "", false},
      {"cleared", base + "\rbob:  hi", "", false, ""},
      {"cleared and a new line", base + "\rbob:  hi", "carol:  new", false, ""},
      {"trimmed and a long line", base + "\rbob:  hi", base.substr(500) + "\rbob:  hi\r" + kLong, false, ""},
  };
}

// Every change is seen at the next ordinary look, however the reader
// follows the control: by its change flag, or by the text's signs (a line
// replaced by one of the same length below the top is the one change the
// signs cannot show).
TEST(TranscriptTail, NoticesEveryChangeAndTellsAdditionsFromBreaks) {
  for (Kind kind : kKinds) {
    for (bool flag_writes : {true, false}) {
      for (const ChangeCase& c : ChangeCases()) {
        FakeControl control(kind, c.before);
        TranscriptTail tail;
        tail.AllowFlagWrites(flag_writes);
        ASSERT_TRUE(tail.Look(control));
        tail.TakeFresh();
        const bool by_flag = tail.witness() == TranscriptTail::Witness::Flag;
        if (!by_flag && !c.signs_show) continue;
        const std::uint64_t breaks = tail.Breaks();
        control.text = c.after;
        const std::string what = std::string(c.what) + " kind " + std::to_string(static_cast<int>(kind)) +
                                 (by_flag ? " by the flag" : " by the signs");
        ASSERT_TRUE(tail.Look(control)) << what;
        EXPECT_EQ(tail.LastLine(), std::string(LastLineOf(c.after))) << what;
        if (!flag_writes) {
          EXPECT_EQ(control.flag_writes, 0) << what;
        }
        const TranscriptTail::Fresh fresh = tail.TakeFresh();
        // Row-only controls cannot tell an addition from a break.
        if (kind == Kind::RowsOnly) continue;
        EXPECT_EQ(fresh.continuous, c.continuous) << what;
        EXPECT_EQ(fresh.appended, c.appended) << what;
        EXPECT_EQ(tail.Breaks() != breaks, !c.continuous) << what;
        // And once: the next look finds nothing new.
        control.ResetCounts();
        ASSERT_TRUE(tail.Look(control));
        EXPECT_LE(control.messages, 2) << what;
      }
    }
  }
}

// A client need not set the flag when it writes (a program's own writes are
// not promised to): the thorough look sees what the flag missed, and the
// signs are asked on every look from then on. A write that lands between
// the flag's answer and the signs, or the bot's own clear, is no such miss.
TEST(TranscriptTail, AClientThatWritesWithoutTheFlagIsFollowedByTheSigns) {
  FakeControl control(Kind::RichEdit, "a:  1\rb:  2");
  TranscriptTail tail;
  ASSERT_TRUE(tail.Look(control));
  ASSERT_EQ(tail.witness(), TranscriptTail::Witness::Flag);

  // The bot clears the transcript (which clears the flag too).
  tail.ChangedByBot();
  control.SetWholeText("");
  ASSERT_TRUE(tail.Look(control, true));
  EXPECT_EQ(tail.LastLine(), "");
  EXPECT_EQ(tail.witness(), TranscriptTail::Witness::Flag);
  control.text = "c:  3";
  ASSERT_TRUE(tail.Look(control));
  EXPECT_EQ(tail.LastLine(), "c:  3");

  // A write between the flag and the signs sets the flag.
  bool once = false;
  control.after_flag_asked = [&] {
    if (once) return;
    once = true;
    control.text += "\rd:  4";
  };
  ASSERT_TRUE(tail.Look(control, true));
  control.after_flag_asked = nullptr;
  EXPECT_EQ(tail.LastLine(), "d:  4");
  EXPECT_EQ(tail.witness(), TranscriptTail::Witness::Flag);

  // The client sets its whole text: the ordinary look cannot see it, the
  // thorough one does.
  control.SetWholeText("c:  3\rd:  4\re:  5");
  ASSERT_TRUE(tail.Look(control));
  EXPECT_EQ(tail.LastLine(), "d:  4");
  ASSERT_TRUE(tail.Look(control, true));
  EXPECT_EQ(tail.LastLine(), "e:  5");
  EXPECT_EQ(tail.witness(), TranscriptTail::Witness::Signs);
  // From then on every look asks the signs, and the flag is left alone.
  control.ResetCounts();
  control.SetWholeText("c:  3\rd:  4\re:  5\rf:  6");
  ASSERT_TRUE(tail.Look(control));
  EXPECT_EQ(tail.LastLine(), "f:  6");
  control.text += "\rg:  7";
  ASSERT_TRUE(tail.Look(control));
  EXPECT_EQ(tail.LastLine(), "g:  7");
  EXPECT_EQ(tail.witness(), TranscriptTail::Witness::Signs);
  EXPECT_EQ(control.flag_writes, 0);
}

// A control found with its flag clear (the client's last write cleared it)
// is followed by the signs until a change shows the flag set.
TEST(TranscriptTail, AFlagSeenSetByTheClientsWritesIsFollowedFromThen) {
  FakeControl control(Kind::RichEdit);
  control.SetWholeText("a:  1\rb:  2");
  TranscriptTail tail;
  ASSERT_TRUE(tail.Look(control));
  EXPECT_EQ(tail.witness(), TranscriptTail::Witness::Signs);
  control.text += "\rc:  3";
  ASSERT_TRUE(tail.Look(control));
  EXPECT_EQ(tail.LastLine(), "c:  3");
  EXPECT_EQ(tail.witness(), TranscriptTail::Witness::Flag);
  control.ResetCounts();
  ASSERT_TRUE(tail.Look(control));
  EXPECT_EQ(control.messages, 1);
  // Trimmed at the top with an equal line added, the text as it was: only
  // the flag knows, and the end is read once.
  control.flag = true;
  ASSERT_TRUE(tail.Look(control));
  EXPECT_EQ(tail.LastLine(), "c:  3");
  control.ResetCounts();
  ASSERT_TRUE(tail.Look(control));
  EXPECT_EQ(control.messages, 1);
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
