#pragma once
// Numbers the last line of a transcript the client only shows as text. A
// read gives the room window, the transcript's line count and the last line.
// The number stays while the window and the line stay and the count does not
// grow; otherwise a new one is given. A new line raises the count, so an
// equal line said again is a new line; lines trimmed from the top lower it
// and leave the last line as it was; a line that grows in place changes its
// text; another room has another window. (When the client trims one line
// for each new one, an equal line said again keeps the number: it is missed
// rather than acted on twice.)
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "client/chat_client.h"

namespace vantors {

class LastLineNumbering {
 public:
  // The identity of `line`, the last of `line_count` lines of the transcript
  // of room window `window`. An empty line is no line: 0, and the next line
  // read is a new one.
  LineId Identify(std::uint32_t window, std::size_t line_count, std::string_view line);

 private:
  std::uint32_t window_ = 0;
  std::size_t line_count_ = 0;
  std::string line_;
  LineId current_ = 0;  // 0 while no line is held
  LineId given_ = 0;    // numbers given so far
};

// The number of lines of a transcript's text: one more than its carriage
// returns, as LastLineOf splits it.
std::size_t TranscriptLineCount(std::string_view transcript);

}  // namespace vantors
