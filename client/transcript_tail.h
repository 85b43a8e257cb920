#pragma once
// Reading the end of a room's transcript without copying the whole of it.
//
// The transcript is another program's text control, and every question put
// to it is a message between two processes. A look that finds nothing new
// must cost one small message, whatever the size of the text; the whole text
// is read only from a control that answers nothing else.
//
// The reader learns what the control answers at its first look:
//   - a text-range read (EM_GETTEXTRANGE into the client's own memory): the
//     look reads from where the last line started, a little past the end, so
//     one message tells whether the last line is still there and brings
//     whatever was added after it;
//   - the edit-control row messages (EM_GETLINECOUNT, EM_LINEINDEX,
//     EM_LINELENGTH, EM_GETLINE): the last display rows, walked back to the
//     row that starts after a carriage return, since a long line wraps over
//     several rows;
//   - neither: the whole text, once per look.
// Positions count characters, one byte each (the ANSI code page).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantors {

// One transcript control. Each call is one message to it (Range is one
// message and one read of the client's memory); nothing means it did not
// answer: gone, hung or refused.
class TranscriptControl {
 public:
  virtual ~TranscriptControl() = default;
  // The number of display rows (EM_GETLINECOUNT); 0 from a control that does
  // not know the row messages.
  virtual std::optional<std::int64_t> RowCount() = 0;
  // Where `row` starts (EM_LINEINDEX); -1 past the last row.
  virtual std::optional<std::int64_t> RowStart(std::int64_t row) = 0;
  // The length of the row that holds character `index`, without its break
  // (EM_LINELENGTH).
  virtual std::optional<std::int64_t> RowLength(std::int64_t index) = 0;
  // The text of `row`, at most `max` bytes (EM_GETLINE); the last row of a
  // line may come with its carriage return.
  virtual std::optional<std::string> RowText(std::int64_t row, std::size_t max) = 0;
  // Characters [from, to), cut at the end of the text (EM_GETTEXTRANGE).
  virtual std::optional<std::string> Range(std::int64_t from, std::int64_t to) = 0;
  // The most characters one Range may ask for.
  virtual std::size_t RangeCapacity() = 0;
  // The whole text (WM_GETTEXTLENGTH, then WM_GETTEXT).
  virtual std::optional<std::string> WholeText() = 0;
};

// The lines that `appended` completes or brings after `before`: a piece that
// continues a line of `before` is part of an old line, not a new one.
std::vector<std::string> LinesAppended(std::string_view before, std::string_view appended);

// Follows the end of one control from look to look.
class TranscriptTail {
 public:
  enum class Kind { Unknown, Range, Rows, Whole };

  // What arrived at the end since it was last taken: the text appended after
  // what had been seen, or, when the transcript changed some other way
  // (cleared, trimmed at the top, a line replaced), a break, after which only
  // a whole read can tell what is new.
  struct Fresh {
    bool continuous = true;
    std::string appended;
  };

  // One look. False when the control did not answer; what was known stays.
  bool Look(TranscriptControl& control);
  // The whole text in the control's own terms: carriage returns between
  // lines, whatever kind of control it is.
  std::optional<std::string> ReadWhole(TranscriptControl& control);

  // The transcript's last line, as the last look found it: everything after
  // the last carriage return.
  const std::string& LastLine() const { return last_line_; }
  // Where that line starts, and a number that changes whenever the reader
  // lost track of the text (a break): the same line at the same place keeps
  // both.
  std::int64_t LastLineStart() const { return line_start_; }
  std::uint64_t Breaks() const { return breaks_; }
  // How many carriage returns were seen added at the end since the first
  // look: it grows with every new line, an equal line said again included,
  // and stays when lines go from the top.
  std::uint64_t LinesAdded() const { return lines_added_; }
  Kind kind() const { return kind_; }

  // The text of the last look, for a control that is read whole.
  const std::string& WholeOfLastLook() const { return whole_; }

  // What arrived since the previous call.
  Fresh TakeFresh();
  // Takes `whole`, just read whole, as what the control holds: the next look
  // goes on from its last line, and nothing of it is fresh.
  void Adopt(const std::string& whole);

  // Appended text kept for the taker beyond this is given up as a break.
  static constexpr std::size_t kMaxFresh = 1u << 20;
  // How far past the end of the last line one look asks.
  static constexpr std::size_t kSlack = 2048;

 private:
  bool Detect(TranscriptControl& control);
  bool LookRange(TranscriptControl& control);
  bool LookRows(TranscriptControl& control);
  bool LookWhole(TranscriptControl& control);
  // Finds the last line afresh from the end of the text.
  bool FindLastLineByRange(TranscriptControl& control);
  std::optional<std::int64_t> End(TranscriptControl& control);
  // Reads [from, ...) to the end of the text, in as many ranges as it takes.
  std::optional<std::string> RangeToEnd(TranscriptControl& control, std::int64_t from, std::string got);
  void Appended(std::string_view text);
  void Break();
  void SetLastLine(std::string line, std::int64_t start);

  Kind kind_ = Kind::Unknown;
  std::string last_line_;
  std::int64_t line_start_ = 0;
  std::uint64_t breaks_ = 0;
  std::uint64_t lines_added_ = 0;
  // Row messages: the row count and the last row's text at the
  // previous look.
  std::int64_t rows_ = -1;
  std::string last_row_;
  std::string whole_;
  Fresh fresh_;
};

}  // namespace vantors
