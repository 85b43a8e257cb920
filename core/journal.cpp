#include "core/journal.h"

namespace vantors {

std::string JournalField(std::string_view text) {
  if (text.empty()) return "-";
  std::string field(text);
  for (char& c : field) {
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  }
  return field;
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
  file_.Append(line);
  if (listener_) listener_(line);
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
