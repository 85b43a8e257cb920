#pragma once
// The input line of the interactive room when the keyboard is a terminal
// in raw mode, with the keys terminals and shells give: typing at the
// cursor, Left/Right (Ctrl-B/Ctrl-F), Home/End (Ctrl-A/Ctrl-E), Backspace
// and Delete (a whole UTF-8 character), Ctrl-U (the line before the
// cursor), Ctrl-K (the line after it), Ctrl-W (the word before it), Up and
// Down through the lines typed before, Enter, Ctrl-D on an empty line (end
// of input), Ctrl-C, Ctrl-L (redraw) and Ctrl-Z (suspend). Other escape
// sequences (function keys) are swallowed whole. A bracketed paste (the
// terminal's ESC [200~ … ESC [201~) is told apart from typing.
#include <cstddef>
#include <string>
#include <vector>

namespace vantors::sim {

class LineEditor {
 public:
  enum class Event {
    None,       // nothing to show
    Changed,    // the line being typed or the cursor changed
    Line,       // Enter: TakeLine() has the line
    End,        // Ctrl-D on an empty line
    Interrupt,  // Ctrl-C
    Redraw,     // Ctrl-L
    Suspend,    // Ctrl-Z
  };

  Event Feed(char byte);

  const std::string& buffer() const { return buffer_; }
  // Where the cursor stands: a byte offset into buffer(), at a character's
  // start.
  std::size_t cursor() const { return cursor_; }
  // Whether the bytes come from a bracketed paste right now.
  bool pasting() const { return pasting_; }
  std::string TakeLine();

 private:
  enum class Escape { None, Esc, Csi, Ss3 };

  Event FinishEscape(char final_byte);
  Event Recall(std::size_t index);
  Event Insert(char byte);
  Event MoveTo(std::size_t pos);
  Event EraseRange(std::size_t from, std::size_t to);
  std::size_t PreviousCharacter(std::size_t pos) const;
  std::size_t NextCharacter(std::size_t pos) const;

  std::string buffer_;
  std::size_t cursor_ = 0;
  std::string line_;
  Escape escape_ = Escape::None;
  std::string csi_params_;  // parameter bytes of the escape sequence being read
  bool after_cr_ = false;
  bool pasting_ = false;
  std::vector<std::string> history_;
  std::size_t history_pos_ = 0;  // history_.size(): the line being typed
  std::string draft_;            // the line being typed while browsing
};

// Terminal columns of UTF-8 text: one per character (wide characters are
// rare in screen names and commands; they count as one).
std::size_t TextColumns(const std::string& text);

}  // namespace vantors::sim
