// The raw keyboard's line editor.
#include "sim/terminal_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantors::sim {
namespace {

struct Keys {
  std::string typed;
  std::vector<std::string> lines;  // the lines Enter gave, in order
  std::string left;                // what is still being typed
  bool ended = false;              // Ctrl-D on an empty line
};

class EditorTable : public ::testing::TestWithParam<Keys> {};

TEST_P(EditorTable, Keys) {
  const Keys& k = GetParam();
  LineEditor editor;
  std::vector<std::string> lines;
  bool ended = false;
  for (char c : k.typed) {
    switch (editor.Feed(c)) {
      case LineEditor::Event::Line: lines.push_back(editor.TakeLine()); break;
      case LineEditor::Event::End: ended = true; break;
      default: break;
    }
  }
  EXPECT_EQ(lines, k.lines);
  EXPECT_EQ(editor.buffer(), k.left);
  EXPECT_EQ(ended, k.ended);
}

INSTANTIATE_TEST_SUITE_P(
    Editor, EditorTable,
    ::testing::Values(Keys{"hello\r", {"hello"}, "", false},
                      Keys{"a\r\nb\n", {"a", "b"}, "", false},                     // CR LF is one Enter
                      Keys{"\r\r", {"", ""}, "", false},                             // empty lines come through
                      Keys{"caf\xc3\xa9\x7f!\r", {"caf!"}, "", false},               // Backspace takes a whole é
                      Keys{"abc\x7f\x7f\x7f\x7fx", {}, "x", false},                  // too many Backspaces
                      Keys{"one two  \x17three", {}, "one three", false},            // Ctrl-W
                      Keys{"junk\x15ok\r", {"ok"}, "", false},                       // Ctrl-U
                      Keys{"a\x1b[D\x1b[1;5Cb\x1bOPc\r", {"abc"}, "", false},        // cursor and F1 keys swallowed
                      Keys{"x\x04", {}, "x", false},                                 // Ctrl-D with text: nothing
                      Keys{"\x04", {}, "", true},                                    // Ctrl-D on an empty line
                      Keys{"a\tb\x01\r", {"a b"}, "", false},                        // Tab a space, Ctrl-A dropped
                      Keys{"first\rsecond\r\x1b[A\x1b[A\r", {"first", "second", "first"}, "", false},
                      Keys{"one\rdraft\x1b[A\x1b[B", {"one"}, "draft", false},        // Down gives the draft back
                      Keys{"same\rsame\r\x1b[A\x1b[A", {"same", "same"}, "same", false},
                      // The cursor: Left/Right, Home/End in their two forms, Ctrl-A/E/B/F.
                      Keys{"ac\x1b[Db\r", {"abc"}, "", false},
                      Keys{"bc\x1b[Ha\x1b[F!\x1bOH>\x1b[4~<\r", {">abc!<"}, "", false},
                      Keys{"bd\x01" "a\x05" "e\x02\x02" "c\x06\x06" "f\r", {"abcdef"}, "", false},
                      Keys{"h\xc3\xa9llo\x1b[D\x1b[D\x1b[D\x7f\x1b[C\x1b[3~\r", {"hlo"}, "", false},  // é whole
                      Keys{"one two\x1b[D\x1b[D\x1b[D\x0b", {}, "one ", false},   // Ctrl-K: after the cursor
                      Keys{"abc\x1b[D\x15\r", {"c"}, "", false},                  // Ctrl-U: before it
                      Keys{"ab cd\x1b[D\x1b[D\x17\r", {"cd"}, "", false},        // Ctrl-W: the word before it
                      Keys{"ab\x1b[D\x04\r", {"a"}, "", false},                   // Ctrl-D inside a line: Delete
                      Keys{"\x1b[200~pasted\x1b[201~\r", {"pasted"}, "", false}));  // paste brackets

TEST(LineEditor, CtrlLAndCtrlZAreToldAndBracketedPasteIsKnown) {
  LineEditor editor;
  for (char c : std::string("ab")) editor.Feed(c);
  EXPECT_EQ(editor.Feed('\x0c'), LineEditor::Event::Redraw);
  EXPECT_EQ(editor.Feed('\x1a'), LineEditor::Event::Suspend);
  EXPECT_EQ(editor.buffer(), "ab");  // neither touches the line
  EXPECT_FALSE(editor.pasting());
  for (char c : std::string("\x1b[200~x")) editor.Feed(c);
  EXPECT_TRUE(editor.pasting());
  for (char c : std::string("\x1b[201~")) editor.Feed(c);
  EXPECT_FALSE(editor.pasting());
  EXPECT_EQ(editor.buffer(), "abx");
}

TEST(TextColumns, CountsCharactersNotBytes) {
  EXPECT_EQ(TextColumns(""), 0u);
  EXPECT_EQ(TextColumns("Owner> "), 7u);
  EXPECT_EQ(TextColumns("\u00a4\u2022\u00b7 x"), 5u);
}

}  // namespace
}  // namespace vantors::sim
