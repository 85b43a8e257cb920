#pragma once
// A transcript control for the tests of the tail reader and the shared look:
// it answers as a rich-edit, a rows-only or a plain control would, and counts
// the messages it is sent and the text it hands out.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/transcript_tail.h"

namespace vantors::testing {

// A transcript control that counts what it is asked. Rows wrap at `width`
// characters, as a rich-edit control's display rows do; a rich-edit control
// answers rows and ranges and hands its whole text out with a line feed
// after each carriage return; a rows-only control answers no range; a plain
// one knows only the text messages. The two kinds of rich edit keep a
// change flag that every change of `text` sets, as EM_REPLACESEL sets it
// (unless `writes_set_flag` is off); the plain one keeps none.
class FakeControl : public TranscriptControl {
 public:
  enum class Kind { RichEdit, RowsOnly, Plain };
  explicit FakeControl(Kind kind, std::string initial = "", std::size_t width = 40)
      : text(std::move(initial)), keeps_flag(kind != Kind::Plain), kind_(kind), width_(width) {}

  std::string text;
  bool answers = true;
  int messages = 0;
  std::size_t bytes = 0;  // text copied out of the control
  int whole_reads = 0;
  int flag_writes = 0;     // EM_SETMODIFY
  bool keeps_flag;
  bool writes_set_flag = true;
  // Set by a write that left the text as it was (a line trimmed from the
  // top and an equal one added).
  bool flag = false;
  // Runs after each answer to the flag: a write that lands just then.
  std::function<void()> after_flag_asked;

  void ResetCounts() { messages = 0, bytes = 0, whole_reads = 0, flag_writes = 0; }
  // The client sets its text in one go (WM_SETTEXT), which clears the flag.
  void SetWholeText(std::string whole) {
    text = std::move(whole);
    unflagged_ = text;
    flag = false;
  }

  std::optional<std::int64_t> RowCount() override {
    if (!Ask()) return std::nullopt;
    if (kind_ == Kind::Plain) return 0;
    return static_cast<std::int64_t>(Rows().size());
  }
  std::optional<std::int64_t> RowStart(std::int64_t row) override {
    if (!Ask()) return std::nullopt;
    const auto rows = Rows();
    if (row < 0 || row >= static_cast<std::int64_t>(rows.size())) return -1;
    return static_cast<std::int64_t>(rows[static_cast<std::size_t>(row)].start);
  }
  std::optional<std::int64_t> RowLength(std::int64_t index) override {
    if (!Ask()) return std::nullopt;
    for (const Row& r : Rows()) {
      const auto at = static_cast<std::size_t>(index);
      if (at >= r.start && (at < r.start + r.length || (r.ends_line && at == r.start + r.length))) {
        return static_cast<std::int64_t>(r.length);
      }
    }
    return 0;
  }
  std::optional<std::string> RowText(std::int64_t row, std::size_t max) override {
    if (!Ask()) return std::nullopt;
    const auto rows = Rows();
    if (row < 0 || row >= static_cast<std::int64_t>(rows.size())) return std::string();
    const Row& r = rows[static_cast<std::size_t>(row)];
    std::string out = text.substr(r.start, r.length);
    if (r.ends_line) out += '\r';
    out.resize(std::min(out.size(), max));
    bytes += out.size();
    return out;
  }
  std::optional<std::string> Range(std::int64_t from, std::int64_t to) override {
    if (!Ask()) return std::nullopt;
    if (kind_ != Kind::RichEdit) return std::string();
    to = std::min<std::int64_t>(to, from + static_cast<std::int64_t>(capacity));
    if (from < 0 || static_cast<std::size_t>(from) >= text.size() || to <= from) return std::string();
    std::string out = text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    bytes += out.size();
    return out;
  }
  std::size_t RangeCapacity() override { return kind_ == Kind::RichEdit ? capacity : 0; }
  std::optional<std::string> WholeText() override {
    if (!Ask()) return std::nullopt;
    ++whole_reads;
    std::string out;
    for (char c : text) {
      out += c;
      if (c == '\r' && kind_ != Kind::Plain) out += '\n';
    }
    bytes += out.size();
    return out;
  }

  std::optional<std::int64_t> Length() override {
    if (!Ask()) return std::nullopt;
    // A rich-edit control counts a line break as two, as it hands it out.
    const auto breaks = kind_ == Kind::Plain ? 0 : std::count(text.begin(), text.end(), '\r');
    return static_cast<std::int64_t>(text.size()) + breaks;
  }
  std::optional<std::string> Head(std::size_t count) override {
    if (!Ask()) return std::nullopt;
    std::string out;
    for (char c : text) {
      if (out.size() >= count) break;
      out += c;
      if (c == '\r' && kind_ != Kind::Plain && out.size() < count) out += '\n';
    }
    bytes += out.size();
    return out;
  }
  std::optional<bool> Modified() override {
    if (!Ask()) return std::nullopt;
    const bool set = keeps_flag && (flag || (writes_set_flag && text != unflagged_));
    if (after_flag_asked) after_flag_asked();
    return set;
  }
  bool SetModified(bool modified) override {
    if (!Ask()) return false;
    ++flag_writes;
    if (!keeps_flag) return true;
    flag = modified;
    unflagged_ = text;
    return true;
  }

  std::size_t capacity = 65535;

 private:
  struct Row {
    std::size_t start;
    std::size_t length;
    bool ends_line;
  };
  bool Ask() {
    ++messages;
    return answers;
  }
  std::vector<Row> Rows() const {
    std::vector<Row> rows;
    std::size_t start = 0;
    for (;;) {
      std::size_t end = text.find('\r', start);
      if (end == std::string::npos) end = text.size();
      std::size_t at = start;
      do {
        const std::size_t length = std::min(width_, end - at);
        rows.push_back(Row{at, length, at + length == end});
        at += length;
      } while (at < end);
      if (end == text.size()) break;
      start = end + 1;
    }
    return rows;
  }

  std::string unflagged_;  // the text when the flag was last set or cleared
  Kind kind_;
  std::size_t width_;
};

// Lines of filler up to `bytes`, as the stand-in fills a transcript.
inline std::string Filler(std::size_t bytes) {
  std::string text;
  while (text.size() < bytes) {
    if (!text.empty()) text += '\r';
    text += "filler:  " + std::string(71, 'x');
  }
  return text;
}


}  // namespace vantors::testing
