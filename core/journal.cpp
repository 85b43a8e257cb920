#include "core/journal.h"

#include "core/journal_acts.h"

namespace vantors {

namespace {

void AppendEscape(std::string& out, unsigned code) {
  constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  out += kHex[code >> 4];
  out += kHex[code & 0xF];
}

}  // namespace

std::string JournalField(std::string_view text) {
  if (text.empty()) return "-";
  std::string field;
  field.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\t' || c == '\r' || c == '\n') {
      field += ' ';
    } else if (c < 0x20 || c == 0x7F) {
      AppendEscape(field, c);
    } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      // U+0080 to U+009F, the second set of control characters, in UTF-8.
      AppendEscape(field, static_cast<unsigned char>(text[++i]));
    } else {
      field += static_cast<char>(c);
    }
  }
  return field;
}

std::optional<JournalEntry> ParseJournalLine(std::string_view line) {
  std::string fields[6];
  std::size_t begin = 0;
  for (int i = 0; i < 6; ++i) {
    const std::size_t tab = line.find('\t', begin);
    // The last field runs to the end; every other one ends at a tab.
    if ((i < 5) == (tab == std::string_view::npos)) return std::nullopt;
    const std::string_view field = line.substr(begin, i < 5 ? tab - begin : std::string_view::npos);
    if (field != "-") fields[i] = std::string(field);
    begin = tab + 1;
  }
  if (fields[0].empty()) return std::nullopt;
  return JournalEntry{std::move(fields[0]), std::move(fields[1]), std::move(fields[2]),
                      std::move(fields[3]), std::move(fields[4]), std::move(fields[5])};
}

Journal::Journal(JournalFile file, LocalClock clock) : file_(std::move(file)), clock_(std::move(clock)) {}

void Journal::Record(std::string_view act, std::string_view target, std::string_view actor, std::string_view cause,
                     std::string_view outcome) {
  if (!enabled_) return;
  std::string line = LocalTimeText(clock_());
  for (std::string_view field : {act, target, actor, cause, outcome}) {
    line += '\t';
    line += JournalField(field);
  }
  const FileResult written = file_.Append(line);
  if (!written) {
    // Told once while writes keep failing, so a full disk does not bury the
    // person in notes.
    if (!write_failing_) {
      write_failing_ = true;
      Note(file_.file().filename().string(),
           "could not be written (" + written.failure + "): acts go unrecorded until a line is written again");
    }
    return;
  }
  write_failing_ = false;
  if (listener_) listener_(line);
}

void Journal::SetNoteListener(NoteListener listener) {
  note_listener_ = std::move(listener);
  if (!note_listener_) return;
  for (const std::string& note : notes_) note_listener_(note);
}

void Journal::Note(std::string_view subject, std::string_view text) {
  std::string note(subject);
  note.append(" ").append(text);
  notes_.push_back(note);
  if (note_listener_) note_listener_(note);
  // A note about the journal itself is not journaled again.
  if (!write_failing_) Record(journal::kNote, subject, journal::kProgram, "", text);
}

Journal::Scope::Scope(Journal& journal, std::string actor, std::string cause) : journal_(journal) {
  journal_.scopes_.push_back(Cause{std::move(actor), std::move(cause)});
}

Journal::Scope::~Scope() { journal_.scopes_.pop_back(); }

void Journal::RecordAct(std::string_view act, std::string_view target, std::string_view outcome) {
  if (scopes_.empty()) {
    Record(act, target, "bot", "", outcome);
    return;
  }
  const Cause& cause = scopes_.back();
  Record(act, target, cause.actor, cause.cause, outcome);
}

void Journal::NoteResolved(std::string_view fragment, std::string_view name) {
  if (scopes_.empty()) return;
  std::string& cause = scopes_.back().cause;
  cause.append(" (").append(fragment).append(" = ").append(name).append(")");
}

}  // namespace vantors
