#include "client/last_line_numbering.h"

#include <algorithm>

namespace vantors {

LineId LastLineNumbering::Identify(std::uint32_t window, std::size_t line_count, std::string_view line) {
  if (line.empty()) {
    current_ = 0;
    return 0;
  }
  if (current_ == 0 || window != window_ || line_count > line_count_ || line != line_) {
    window_ = window;
    line_.assign(line);
    current_ = ++given_;
  }
  line_count_ = line_count;
  return current_;
}

std::size_t TranscriptLineCount(std::string_view transcript) {
  return static_cast<std::size_t>(std::count(transcript.begin(), transcript.end(), '\r')) + 1;
}

}  // namespace vantors
