#include "sim/terminal_editor.h"

namespace vantors::sim {

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

void EraseLastCharacter(std::string& s) {
  while (!s.empty() && IsContinuation(s.back())) s.pop_back();
  if (!s.empty()) s.pop_back();
}

}  // namespace

std::size_t TextColumns(const std::string& text) {
  std::size_t n = 0;
  for (char c : text) {
    if (!IsContinuation(c)) ++n;
  }
  return n;
}

LineEditor::Event LineEditor::Feed(char byte) {
  const unsigned char c = static_cast<unsigned char>(byte);
  const bool was_cr = after_cr_;
  after_cr_ = false;

  switch (escape_) {
    case Escape::Esc:
      if (byte == '[') {
        escape_ = Escape::Csi;
      } else if (byte == 'O') {
        escape_ = Escape::Ss3;
      } else {
        escape_ = Escape::None;  // Alt+key: dropped
      }
      return Event::None;
    case Escape::Csi:
      // Parameters and intermediates run until a final byte @ … ~.
      if (c >= 0x40 && c <= 0x7E) return FinishEscape(byte);
      return Event::None;
    case Escape::Ss3:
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
      if (!line_.empty() && (history_.empty() || history_.back() != line_)) history_.push_back(line_);
      history_pos_ = history_.size();
      draft_.clear();
      return Event::Line;
    case 0x7F:
    case 0x08:
      if (buffer_.empty()) return Event::None;
      EraseLastCharacter(buffer_);
      return Event::Changed;
    case 0x15:  // Ctrl-U
      if (buffer_.empty()) return Event::None;
      buffer_.clear();
      return Event::Changed;
    case 0x17: {  // Ctrl-W: spaces, then the word before them
      if (buffer_.empty()) return Event::None;
      while (!buffer_.empty() && buffer_.back() == ' ') buffer_.pop_back();
      while (!buffer_.empty() && buffer_.back() != ' ') buffer_.pop_back();
      return Event::Changed;
    }
    case 0x04:  // Ctrl-D
      return buffer_.empty() ? Event::End : Event::None;
    case 0x03:  // Ctrl-C
      buffer_.clear();
      return Event::Interrupt;
    case '\t':
      buffer_ += ' ';
      return Event::Changed;
    default:
      break;
  }
  if (c < 0x20) return Event::None;  // other control keys
  buffer_ += byte;
  return Event::Changed;
}

LineEditor::Event LineEditor::FinishEscape(char final_byte) {
  escape_ = Escape::None;
  if (final_byte == 'A' && history_pos_ > 0) return Recall(history_pos_ - 1);
  if (final_byte == 'B' && history_pos_ < history_.size()) return Recall(history_pos_ + 1);
  return Event::None;
}

LineEditor::Event LineEditor::Recall(std::size_t index) {
  if (history_pos_ == history_.size()) draft_ = buffer_;
  history_pos_ = index;
  buffer_ = index == history_.size() ? draft_ : history_[index];
  return Event::Changed;
}

std::string LineEditor::TakeLine() { return std::move(line_); }

}  // namespace vantors::sim
