#include "storage/text_file.h"

#include <string_view>

#include "base/codepage.h"

namespace vantors {

namespace {

// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool IsUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      length = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 2;
      if (c == 0xE0) low = 0xA0;
      if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 3;
      if (c == 0xF0) low = 0x90;
      if (c == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    for (std::size_t k = 1; k <= length; ++k) {
      if (i + k >= text.size()) return false;
      const auto next = static_cast<unsigned char>(text[i + k]);
      const unsigned lo = k == 1 ? low : 0x80;
      const unsigned hi = k == 1 ? high : 0xBF;
      if (next < lo || next > hi) return false;
    }
    i += length + 1;
  }
  return true;
}

std::size_t QuestionMarks(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) count += c == '?';
  return count;
}

}  // namespace

TextRead ReadTextFile(const std::filesystem::path& path, std::string& bytes) {
  TextRead read;
  read.outcome = ReadWholeFile(path, bytes, &read.failure);
  if (read.outcome != ReadOutcome::kRead || !std::string_view(bytes).starts_with(kUtf8Mark)) return read;
  read.marked = true;
  bytes.erase(0, kUtf8Mark.size());
  if (!IsUtf8(bytes)) return read;  // a mark before other bytes: they stand as they are
  std::string converted;
  converted.reserve(bytes.size());
  LineCursor cursor(bytes);
  TextLine line;
  std::size_t number = 0;
  while (cursor.Next(line)) {
    ++number;
    const std::string_view text = std::string_view(bytes).substr(line.begin, line.end - line.begin);
    const std::string cp1252 = Utf8ToCp1252(text);
    const std::size_t lost = QuestionMarks(cp1252) - QuestionMarks(text);
    if (lost > 0 && read.lacking == 0) read.first_lacking = number;
    read.lacking += lost;
    converted.append(cp1252).append(std::string_view(bytes).substr(line.end, line.next - line.end));
  }
  bytes = std::move(converted);
  return read;
}

std::string TextReadNote(const TextRead& read, std::string_view taken) {
  if (read.outcome == ReadOutcome::kFailed) {
    return "cannot be read (" + read.failure + "): the bot takes it " + std::string(taken) +
           "; changes live in memory only and the file is left as it is";
  }
  if (read.lacking > 0) {
    return "is UTF-8 and holds " + std::to_string(read.lacking) +
           (read.lacking == 1 ? " character" : " characters") + " that code page 1252 lacks (the first on line " +
           std::to_string(read.first_lacking) + "): each is read as ? and saved so";
  }
  return {};
}

}  // namespace vantors
