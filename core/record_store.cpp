#include "core/record_store.h"

#include "core/journal.h"
#include "core/journal_acts.h"

namespace vantors {

ReadOutcome RecordStore::Load(std::vector<Record>& records) {
  const ReadOutcome outcome = file_.Load(records);
  const std::string note = file_.ReadNote();
  if (!note.empty()) journal_.Note(file_.name(), note);
  return outcome;
}

bool RecordStore::Save(const std::vector<Record>& records) {
  const FileResult saved = file_.Save(records);
  if (saved) return true;
  const std::string name = file_.name();
  journal_.RecordAct(journal::kSave, name, "not saved: " + saved.failure);
  // A file left as it is was noted at the start already.
  if (!file_.refuses()) journal_.Note(name, "could not be saved (" + saved.failure + "): the change holds until the bot ends");
  return false;
}

}  // namespace vantors
