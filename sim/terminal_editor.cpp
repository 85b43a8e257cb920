#include "sim/terminal_editor.h"

namespace vantors::sim {

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool IsSpace(char c) { return c == ' '; }

}  // namespace

std::size_t TextColumns(const std::string& text) {
  std::size_t n = 0;
  for (char c : text) {
    if (!IsContinuation(c)) ++n;
  }
  return n;
}

std::size_t LineEditor::PreviousCharacter(std::size_t pos) const {
  if (pos == 0) return 0;
  --pos;
  while (pos > 0 && IsContinuation(buffer_[pos])) --pos;
  return pos;
}

std::size_t LineEditor::NextCharacter(std::size_t pos) const {
  if (pos >= buffer_.size()) return buffer_.size();
  ++pos;
  while (pos < buffer_.size() && IsContinuation(buffer_[pos])) ++pos;
  return pos;
}

LineEditor::Event LineEditor::MoveTo(std::size_t pos) {
  if (pos == cursor_) return Event::None;
  cursor_ = pos;
  return Event::Changed;
}

LineEditor::Event LineEditor::EraseRange(std::size_t from, std::size_t to) {
  if (from >= to) return Event::None;
  buffer_.erase(from, to - from);
  cursor_ = from;
  return Event::Changed;
}

LineEditor::Event LineEditor::Insert(char byte) {
  buffer_.insert(cursor_, 1, byte);
  ++cursor_;
  return Event::Changed;
}

LineEditor::Event LineEditor::Feed(char byte) {
  const unsigned char c = static_cast<unsigned char>(byte);
  const bool was_cr = after_cr_;
  after_cr_ = false;

  switch (escape_) {
    case Escape::Esc:
      if (byte == '[') {
        escape_ = Escape::Csi;
        csi_params_.clear();
      } else if (byte == 'O') {
        escape_ = Escape::Ss3;
      } else {
        escape_ = Escape::None;  // Alt+key: dropped
      }
      return Event::None;
    case Escape::Csi:
      // Parameters and intermediates run until a final byte @ … ~.
      if (c >= 0x40 && c <= 0x7E) return FinishEscape(byte);
      if (csi_params_.size() < 16) csi_params_ += byte;
      return Event::None;
    case Escape::Ss3:
      csi_params_.clear();
      return FinishEscape(byte);
    case Escape::None:
      break;
  }

  switch (c) {
    case 0x1B:
      escape_ = Escape::Esc;
      return Event::None;
    case '\r':
    case '\n':
      // A CR LF pair is one Enter.
      if (c == '\n' && was_cr) return Event::None;
      after_cr_ = c == '\r';
      line_ = buffer_;
      buffer_.clear();
      cursor_ = 0;
      if (!line_.empty() && (history_.empty() || history_.back() != line_)) history_.push_back(line_);
      history_pos_ = history_.size();
      draft_.clear();
      return Event::Line;
    case 0x7F:
    case 0x08:
      return EraseRange(PreviousCharacter(cursor_), cursor_);
    case 0x15:  // Ctrl-U: the line before the cursor
      return EraseRange(0, cursor_);
    case 0x0B:  // Ctrl-K: the line after the cursor
      return EraseRange(cursor_, buffer_.size());
    case 0x17: {  // Ctrl-W: spaces, then the word before them
      std::size_t from = cursor_;
      while (from > 0 && IsSpace(buffer_[from - 1])) --from;
      while (from > 0 && !IsSpace(buffer_[from - 1])) --from;
      return EraseRange(from, cursor_);
    }
    case 0x01: return MoveTo(0);                               // Ctrl-A
    case 0x05: return MoveTo(buffer_.size());                  // Ctrl-E
    case 0x02: return MoveTo(PreviousCharacter(cursor_));      // Ctrl-B
    case 0x06: return MoveTo(NextCharacter(cursor_));          // Ctrl-F
    case 0x04:  // Ctrl-D: end of input on an empty line, else Delete
      if (buffer_.empty()) return Event::End;
      return EraseRange(cursor_, NextCharacter(cursor_));
    case 0x03:  // Ctrl-C
      buffer_.clear();
      cursor_ = 0;
      return Event::Interrupt;
    case 0x0C: return Event::Redraw;   // Ctrl-L
    case 0x1A: return Event::Suspend;  // Ctrl-Z
    case '\t':
      return Insert(' ');
    default:
      break;
  }
  if (c < 0x20) return Event::None;  // other control keys
  return Insert(byte);
}

LineEditor::Event LineEditor::FinishEscape(char final_byte) {
  escape_ = Escape::None;
  // Modifiers (ESC [1;5C is Ctrl-Right) do not change what a key does.
  const std::string params = csi_params_.substr(0, csi_params_.find(';'));
  switch (final_byte) {
    case 'A': return history_pos_ > 0 ? Recall(history_pos_ - 1) : Event::None;
    case 'B': return history_pos_ < history_.size() ? Recall(history_pos_ + 1) : Event::None;
    case 'C': return MoveTo(NextCharacter(cursor_));
    case 'D': return MoveTo(PreviousCharacter(cursor_));
    case 'H': return MoveTo(0);
    case 'F': return MoveTo(buffer_.size());
    case '~':
      if (params == "1" || params == "7") return MoveTo(0);              // Home
      if (params == "4" || params == "8") return MoveTo(buffer_.size());  // End
      if (params == "3") return EraseRange(cursor_, NextCharacter(cursor_));  // Delete
      if (params == "200") pasting_ = true;
      if (params == "201") pasting_ = false;
      return Event::None;
    default:
      return Event::None;
  }
}

LineEditor::Event LineEditor::Recall(std::size_t index) {
  if (history_pos_ == history_.size()) draft_ = buffer_;
  history_pos_ = index;
  buffer_ = index == history_.size() ? draft_ : history_[index];
  cursor_ = buffer_.size();
  return Event::Changed;
}

std::string LineEditor::TakeLine() { return std::move(line_); }

}  // namespace vantors::sim
