#pragma once
// The input line of the interactive room when the keyboard is a terminal
// in raw mode: typing, Backspace (a whole UTF-8 character), Ctrl-U (the
// whole line), Ctrl-W (the last word), Up and Down through the lines typed
// before, Enter, Ctrl-D on an empty line (end of input) and Ctrl-C. Other
// escape sequences (cursor keys, function keys) are swallowed whole.
#include <cstddef>
#include <string>
#include <vector>

namespace vantors::sim {

class LineEditor {
 public:
  enum class Event {
    None,       // nothing to show
    Changed,    // the line being typed changed
    Line,       // Enter: TakeLine() has the line
    End,        // Ctrl-D on an empty line
    Interrupt,  // Ctrl-C
  };

  Event Feed(char byte);

  const std::string& buffer() const { return buffer_; }
  std::string TakeLine();

 private:
  enum class Escape { None, Esc, Csi, Ss3 };

  Event FinishEscape(char final_byte);
  Event Recall(std::size_t index);

  std::string buffer_;
  std::string line_;
  Escape escape_ = Escape::None;
  bool after_cr_ = false;
  std::vector<std::string> history_;
  std::size_t history_pos_ = 0;  // history_.size(): the line being typed
  std::string draft_;            // the line being typed while browsing
};

// Terminal columns of UTF-8 text: one per character (wide characters are
// rare in screen names and commands; they count as one).
std::size_t TextColumns(const std::string& text);

}  // namespace vantors::sim
