#include "client/transcript_tail.h"

#include <algorithm>

#include "client/transcript_follower.h"

namespace vantors {

namespace {

// A last line longer than this is not walked back further, row by row.
constexpr int kMaxRowsWalked = 4096;
// Nor is any text read past this many bytes.
constexpr std::size_t kMaxRead = 64u << 20;

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// A row as EM_GETLINE gives it, without the break that ends a line.
std::string WithoutBreak(std::string row) {
  while (!row.empty() && (row.back() == '\r' || row.back() == '\n')) row.pop_back();
  return row;
}

}  // namespace

bool TranscriptTail::Look(TranscriptControl& control, bool thorough) {
  if (kind_ == Kind::Unknown) return Detect(control);
  bool changed = unread_;
  if (witness_ == Witness::Flag) {
    const std::optional<bool> flagged = control.Modified();
    if (!flagged) return false;
    if (*flagged) {
      // Cleared before the end is read: a write after this sets it again.
      unread_ = changed = true;
      if (!control.SetModified(false)) return false;
    }
    // The signs are taken again with every change the flag shows, so that
    // the thorough look compares with the text as it was read.
    if (thorough || *flagged) {
      const std::optional<Signs> signs = ReadSigns(control);
      if (!signs) return false;
      if (*signs != signs_) {
        if (!*flagged && !changed_by_bot_) {
          // A write between the flag and the signs has set the flag by now;
          // otherwise the client wrote without it.
          const std::optional<bool> again = control.Modified();
          if (!again) return false;
          if (*again) {
            if (!control.SetModified(false)) return false;
          } else {
            witness_ = Witness::Signs;
            flag_missed_ = true;
          }
        }
        signs_ = *signs;
        unread_ = changed = true;
      }
      if (thorough) changed_by_bot_ = false;
    }
  } else {
    const std::optional<Signs> signs = ReadSigns(control);
    if (!signs) return false;
    changed_by_bot_ = false;
    if (*signs != signs_) {
      signs_ = *signs;
      unread_ = changed = true;
      // A client whose writes are seen to set the flag is followed by the
      // flag from here on.
      if (flag_writes_ && !flag_missed_) {
        const std::optional<bool> flagged = control.Modified();
        if (!flagged) return false;
        if (*flagged) {
          const std::optional<bool> cleared = ClearFlag(control);
          if (!cleared) return false;
          if (*cleared) witness_ = Witness::Flag;
        }
      }
    }
  }
  if (!changed) return true;
  if (!ReadEnd(control)) return false;
  unread_ = false;
  return true;
}

bool TranscriptTail::ReadEnd(TranscriptControl& control) {
  switch (kind_) {
    case Kind::Unknown: return Detect(control);
    case Kind::Range: return LookRange(control);
    case Kind::Rows: return LookRows(control);
    case Kind::Whole: return LookWhole(control);
  }
  return false;
}

std::optional<TranscriptTail::Signs> TranscriptTail::ReadSigns(TranscriptControl& control) {
  const std::optional<std::int64_t> length = control.Length();
  if (!length) return std::nullopt;
  // A rich-edit control finds its first characters at once.
  std::optional<std::string> head =
      kind_ == Kind::Range ? control.Range(0, static_cast<std::int64_t>(kHeadChars)) : control.Head(kHeadChars);
  if (!head) return std::nullopt;
  return Signs{*length, std::move(*head)};
}

std::optional<bool> TranscriptTail::ClearFlag(TranscriptControl& control) {
  if (!control.SetModified(false)) return std::nullopt;
  const std::optional<bool> still = control.Modified();
  if (!still) return std::nullopt;
  return !*still;
}

bool TranscriptTail::ChooseWitness(TranscriptControl& control) {
  witness_ = Witness::Signs;
  if (!flag_writes_ || flag_missed_) return true;
  const std::optional<bool> flagged = control.Modified();
  if (!flagged) return false;
  // Set by the client's writes, and clear once cleared: the flag can be
  // followed. A control that keeps no flag, or a client that wrote without
  // it, is followed by the signs (until a change shows the flag set).
  if (!*flagged) return true;
  const std::optional<bool> cleared = ClearFlag(control);
  if (!cleared) return false;
  if (*cleared) witness_ = Witness::Flag;
  return true;
}

std::vector<std::string> LinesAppended(std::string_view before, std::string_view appended) {
  std::string_view rest = appended;
  if (!before.empty() && before.back() != '\r') {
    const std::size_t cr = rest.find('\r');
    if (cr == std::string_view::npos) return {};
    rest = rest.substr(cr + 1);
  }
  std::vector<std::string> lines;
  for (std::string_view line : TranscriptLines(rest)) lines.emplace_back(line);
  return lines;
}

void TranscriptTail::Adopt(const std::string& whole) {
  const std::size_t cr = whole.rfind('\r');
  if (cr == std::string::npos) {
    SetLastLine(whole, 0);
  } else {
    SetLastLine(whole.substr(cr + 1), static_cast<std::int64_t>(cr) + 1);
  }
  if (kind_ == Kind::Whole) whole_ = whole;
  fresh_ = Fresh{};
}

TranscriptTail::Fresh TranscriptTail::TakeFresh() {
  Fresh taken = std::move(fresh_);
  fresh_ = Fresh{};
  return taken;
}

void TranscriptTail::Appended(std::string_view text) {
  lines_added_ += static_cast<std::uint64_t>(std::count(text.begin(), text.end(), '\r'));
  if (!fresh_.continuous || text.empty()) return;
  if (fresh_.appended.size() + text.size() > kMaxFresh) {
    Break();
    return;
  }
  fresh_.appended.append(text);
}

void TranscriptTail::Break() {
  ++breaks_;
  fresh_.continuous = false;
  fresh_.appended.clear();
}

void TranscriptTail::SetLastLine(std::string line, std::int64_t start) {
  last_line_ = std::move(line);
  line_start_ = start;
}

std::optional<std::int64_t> TranscriptTail::End(TranscriptControl& control) {
  const std::optional<std::int64_t> rows = control.RowCount();
  if (!rows) return std::nullopt;
  if (*rows <= 0) return 0;
  const std::optional<std::int64_t> start = control.RowStart(*rows - 1);
  if (!start) return std::nullopt;
  if (*start < 0) return 0;
  const std::optional<std::int64_t> length = control.RowLength(*start);
  if (!length) return std::nullopt;
  return *start + std::max<std::int64_t>(*length, 0);
}

bool TranscriptTail::Detect(TranscriptControl& control) {
  const std::optional<std::int64_t> rows = control.RowCount();
  if (!rows) return false;
  // No row messages: the text is read whole.
  Kind kind = Kind::Whole;
  if (*rows > 0) {
    const std::optional<std::int64_t> end = End(control);
    if (!end) return false;
    if (*end == 0) {
      // Empty: nothing tells the two kinds of reading apart yet.
      if (!last_line_.empty() || line_start_ != 0) Break();
      SetLastLine(std::string(), 0);
      return true;
    }
    // A control that has no memory in the client to read ranges into reads rows.
    kind = Kind::Rows;
    if (control.RangeCapacity() > 1) {
      const std::optional<std::string> last = control.Range(*end - 1, *end);
      if (!last) return false;
      if (last->size() == 1) kind = Kind::Range;
    }
  }
  // The flag and the signs before the first read: what is written after
  // them is seen at the next look.
  kind_ = kind;
  std::optional<Signs> signs;
  if (ChooseWitness(control)) signs = ReadSigns(control);
  bool read = false;
  if (signs) {
    signs_ = *signs;
    switch (kind_) {
      case Kind::Range:
        Break();
        read = FindLastLineByRange(control);
        break;
      case Kind::Rows:
        Break();
        read = LookRows(control);
        break;
      case Kind::Whole: read = LookWhole(control); break;
      case Kind::Unknown: break;
    }
  }
  // Found again from the start at the next look.
  if (!read) kind_ = Kind::Unknown;
  unread_ = false;
  return read;
}

// ---- Text ranges --------------------------------------------------------------

std::optional<std::string> TranscriptTail::RangeToEnd(TranscriptControl& control, std::int64_t from,
                                                      std::string got) {
  const std::size_t capacity = std::max<std::size_t>(control.RangeCapacity(), 1);
  while (got.size() < kMaxRead) {
    const std::optional<std::string> part =
        control.Range(from, from + static_cast<std::int64_t>(capacity));
    if (!part) return std::nullopt;
    got.append(*part);
    if (part->size() < capacity) break;
    from += static_cast<std::int64_t>(part->size());
  }
  return got;
}

bool TranscriptTail::FindLastLineByRange(TranscriptControl& control) {
  const std::optional<std::int64_t> end = End(control);
  if (!end) return false;
  // Back from the end in growing steps until a carriage return shows.
  const std::size_t capacity = std::max<std::size_t>(control.RangeCapacity(), 1);
  std::size_t step = std::min<std::size_t>(256, capacity);
  std::string tail;
  std::int64_t pos = *end;
  while (pos > 0 && tail.size() < kMaxRead) {
    const std::int64_t from = std::max<std::int64_t>(0, pos - static_cast<std::int64_t>(step));
    const std::optional<std::string> part = control.Range(from, pos);
    if (!part) return false;
    tail.insert(0, *part);
    pos = from;
    if (part->find('\r') != std::string::npos) break;
    step = std::min(step * 2, capacity);
  }
  const std::size_t cr = tail.rfind('\r');
  if (cr == std::string::npos) {
    SetLastLine(std::move(tail), pos);
  } else {
    SetLastLine(tail.substr(cr + 1), pos + static_cast<std::int64_t>(cr) + 1);
  }
  return true;
}

bool TranscriptTail::LookRange(TranscriptControl& control) {
  // From the carriage return before the last line (when there is one) to a
  // little past the end: the return still in its place and the line still
  // the same is "nothing new"; the same line followed by more is lines added.
  const std::size_t capacity = std::max<std::size_t>(control.RangeCapacity(), 2);
  const std::size_t lead = line_start_ > 0 ? 1 : 0;
  const std::size_t ask = std::min(last_line_.size() + kSlack, capacity - 1) + lead;
  const std::int64_t from = line_start_ - static_cast<std::int64_t>(lead);
  const std::optional<std::string> got = control.Range(from, from + static_cast<std::int64_t>(ask));
  if (!got) return false;
  const bool in_place = lead == 0 || (!got->empty() && (*got)[0] == '\r');
  if (in_place) {
    const std::string_view body = std::string_view(*got).substr(std::min<std::size_t>(got->size(), lead));
    if (body == last_line_) return true;
    if (StartsWith(body, last_line_)) {
      std::string text(body);
      if (got->size() >= ask) {
        const std::int64_t next = line_start_ + static_cast<std::int64_t>(text.size());
        std::optional<std::string> rest = RangeToEnd(control, next, std::move(text));
        if (!rest) return false;
        text = std::move(*rest);
      }
      Appended(std::string_view(text).substr(last_line_.size()));
      const std::size_t cr = text.rfind('\r');
      if (cr == std::string::npos) {
        SetLastLine(std::move(text), line_start_);
      } else {
        SetLastLine(text.substr(cr + 1), line_start_ + static_cast<std::int64_t>(cr) + 1);
      }
      return true;
    }
  }
  // Cleared, trimmed, replaced: found again from the end.
  Break();
  return FindLastLineByRange(control);
}

// ---- Display rows ---------------------------------------------------------------

bool TranscriptTail::LookRows(TranscriptControl& control) {
  const std::optional<std::int64_t> rows = control.RowCount();
  if (!rows) return false;
  if (*rows <= 0) return false;
  const std::int64_t last = *rows - 1;
  const std::optional<std::string> last_row = control.RowText(last, last_row_.size() + kSlack);
  if (!last_row) return false;
  if (*rows == rows_ && *last_row == last_row_) return true;
  // Walk back from the last row to the one that starts a line: a row starts
  // a line when a break lies between it and the end of the row before.
  std::optional<std::int64_t> start = control.RowStart(last);
  if (!start) return false;
  std::string line = WithoutBreak(*last_row);
  std::int64_t row = last;
  for (int walked = 0; row > 0 && walked < kMaxRowsWalked; ++walked) {
    const std::optional<std::int64_t> before = control.RowStart(row - 1);
    if (!before) return false;
    const std::optional<std::int64_t> length = control.RowLength(*before);
    if (!length) return false;
    if (*before + *length < *start) break;
    const std::optional<std::string> text = control.RowText(row - 1, static_cast<std::size_t>(*length) + 2);
    if (!text) return false;
    line.insert(0, WithoutBreak(*text));
    --row;
    start = before;
  }
  if (rows_ >= 0) Break();
  // More rows: at least one line came (an equal line said again too).
  if (rows_ >= 0 && *rows > rows_) ++lines_added_;
  rows_ = *rows;
  last_row_ = *last_row;
  SetLastLine(std::move(line), *start);
  return true;
}

// ---- The whole text -------------------------------------------------------------

bool TranscriptTail::LookWhole(TranscriptControl& control) {
  std::optional<std::string> text = control.WholeText();
  if (!text) return false;
  if (*text == whole_) return true;
  if (StartsWith(*text, whole_)) {
    Appended(std::string_view(*text).substr(whole_.size()));
  } else {
    Break();
  }
  whole_ = std::move(*text);
  const std::size_t cr = whole_.rfind('\r');
  if (cr == std::string::npos) {
    SetLastLine(whole_, 0);
  } else {
    SetLastLine(whole_.substr(cr + 1), static_cast<std::int64_t>(cr) + 1);
  }
  return true;
}

std::optional<std::string> TranscriptTail::ReadWhole(TranscriptControl& control) {
  if (kind_ == Kind::Unknown && !Detect(control)) return std::nullopt;
  switch (kind_) {
    case Kind::Range: return RangeToEnd(control, 0, std::string());
    case Kind::Rows: {
      // A rich-edit control hands its whole text out with a line feed after
      // each carriage return; its rows and ranges have none.
      std::optional<std::string> text = control.WholeText();
      if (text) std::erase(*text, '\n');
      return text;
    }
    case Kind::Whole:
      if (!LookWhole(control)) return std::nullopt;
      return whole_;
    case Kind::Unknown: return std::string();  // empty, as Detect found it
  }
  return std::nullopt;
}

}  // namespace vantors
