#pragma once
// Reading the end of a room's transcript without copying the whole of it.
//
// The transcript is another program's text control, and every question put
// to it is a message between two processes. A look where nothing changed
// asks only questions that cost the control the same whatever the size of
// its text, and as few as it can; the whole text is read only from a control
// that answers nothing else, and only when it changed:
//   - where the control keeps a change flag that the client's writes set
//     (EM_GETMODIFY; Wine's rich-edit control sets it on every EM_REPLACESEL and
//     EM_STREAMIN), one question a look: the flag. When it is set, the
//     reader clears it (EM_SETMODIFY) and then reads the end once: a write
//     after the clearing sets it again, so nothing is lost. A client need
//     not write that way (a program's own writes are not promised to set
//     it), so on a thorough look (the shared look's every quarter second)
//     the reader also asks the text's signs below; a change they show that
//     the flag did not is a client that writes without the flag, and from
//     then on the signs are asked on every look;
//   - otherwise two questions a look, the signs of the text: its length
//     (the wide WM_GETTEXTLENGTH: the ANSI one makes a rich-edit control
//     convert its whole text) and its first characters. A line added or
//     grown changes the length; the top trimmed while a line of the same
//     length is added changes the first characters; a clear and a refill
//     changes one of them. (A line replaced by one of the same length below
//     the top is not seen this way: chat clients do not change old lines.)
// Writing the flag can be turned off; the signs are then asked every look.
//
// When one of them says the text changed, the end is read, as the reader
// learnt at its first look what the control answers:
//   - a text-range read (EM_GETTEXTRANGE into the client's own memory): the
//     look reads from where the last line started, a little past the end, so
//     one message tells whether the last line is still there and brings
//     whatever was added after it;
//   - the edit-control row messages (EM_GETLINECOUNT, EM_LINEINDEX,
//     EM_LINELENGTH, EM_GETLINE): the last display rows, walked back to the
//     row that starts after a carriage return, since a long line wraps over
//     several rows;
//   - neither: the whole text.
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
  // The length of the text as WM_GETTEXTLENGTH counts it, asked the way
  // that costs the control no conversion: only ever compared with itself.
  virtual std::optional<std::int64_t> Length() = 0;
  // The first `count` characters of the whole text (WM_GETTEXT into a small
  // buffer).
  virtual std::optional<std::string> Head(std::size_t count) = 0;
  // The change flag (EM_GETMODIFY); false from a control that keeps none.
  virtual std::optional<bool> Modified() = 0;
  // Sets or clears it (EM_SETMODIFY); false when the control did not answer.
  virtual bool SetModified(bool modified) = 0;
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

  // How a look learns that the text changed (above).
  enum class Witness { Flag, Signs };

  // One look. `thorough`: the signs are asked even where the flag is
  // trusted. False when the control did not answer; what was known stays.
  bool Look(TranscriptControl& control, bool thorough = false);
  // Whether the reader may clear the control's change flag (by default it
  // may). Off, it never writes to the control and asks the signs.
  void AllowFlagWrites(bool allow) { flag_writes_ = allow; }
  // The bot itself changed the text (a clear sets no flag): the next
  // thorough look does not take the signs it finds moved for a client that
  // writes without the flag.
  void ChangedByBot() { changed_by_bot_ = true; }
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
  Witness witness() const { return witness_; }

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
  // How many first characters are the text's sign.
  static constexpr std::size_t kHeadChars = 64;

 private:
  struct Signs {
    std::int64_t length = -1;
    std::string head;
    bool operator==(const Signs&) const = default;
  };
  bool Detect(TranscriptControl& control);
  // Decides, at the first look, how the text's changes are seen.
  bool ChooseWitness(TranscriptControl& control);
  std::optional<Signs> ReadSigns(TranscriptControl& control);
  // Clears the flag; whether it then reads clear.
  std::optional<bool> ClearFlag(TranscriptControl& control);
  // Reads the end of the text, as the kind of control allows.
  bool ReadEnd(TranscriptControl& control);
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
  Witness witness_ = Witness::Signs;
  bool flag_writes_ = true;
  // The flag missed a change once: it is never trusted again.
  bool flag_missed_ = false;
  bool changed_by_bot_ = false;
  Signs signs_;
  // A change was seen whose end is not read yet.
  bool unread_ = false;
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
