#include "enforcement/allowed_phrases.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "base/text.h"
#include "core/bot.h"
#include "core/journal_acts.h"
#include "storage/app_files.h"
#include "storage/list_file.h"

namespace vantors {

AllowedPhrases::AllowedPhrases(Bot& bot) : bot_(bot) {}

void AllowedPhrases::Started(const LastLine&) {
  items_.clear();
  const ListRead read = LoadList(bot_.AppPath(kAllowFile), items_);
  unread_ = read.outcome == ReadOutcome::kFailed ? (read.failure.empty() ? "failed" : read.failure) : "";
  ++version_;
  // Read as the six lists are: a file that cannot be read is noted, and each
  // mail-domain suffix removed gives the loop a turn.
  const std::string note = TextReadNote(read, "as an empty list");
  if (!note.empty()) bot_.journal().Note(kAllowFile.substr(1), note);
  for (std::size_t i = 0; i < read.suffixes_removed; ++i) bot_.loop().Turn();
}

void AllowedPhrases::Add(std::string entry) {
  items_.push_back(std::move(entry));
  ++version_;
}

std::size_t AllowedPhrases::Remove(std::string_view entry) {
  const std::string lowered = Lowercase(entry);
  const std::size_t removed = std::erase_if(items_, [&](const std::string& item) { return Lowercase(item) == lowered; });
  ++version_;
  return removed;
}

void AllowedPhrases::Clear() {
  items_.clear();
  ++version_;
}

std::optional<UndoResult> AllowedPhrases::UndoAct(const PastAct& act) {
  if (act.kind != PastActKind::ListAdd || act.list != kListName) return std::nullopt;
  const auto last = std::find(items_.rbegin(), items_.rend(), act.target);
  if (last == items_.rend()) return UndoResult{UndoOutcome::UndoneAlready, "no longer in the list"};
  items_.erase(std::next(last).base());
  ++version_;
  Save();
  return UndoResult{UndoOutcome::Undone, "removed (" + Decimal(static_cast<long long>(items_.size())) + " left)"};
}

bool AllowedPhrases::Save() {
  const std::string file(kAllowFile.substr(1));
  // A file that could not be read whole is never saved over: its unread
  // entries would be lost. The change holds until the bot ends.
  std::string why;
  if (!unread_.empty()) {
    why = "the file could not be read at the start (" + unread_ + ") and is left as it is";
  } else if (const FileResult saved = SaveList(bot_.AppPath(kAllowFile), items_); !saved) {
    why = saved.failure;
  } else {
    return true;
  }
  bot_.journal().RecordAct(journal::kSave, file, "not saved: " + why);
  // A file left as it is was noted at the start already.
  if (unread_.empty()) bot_.journal().Note(file, "could not be saved (" + why + "): the change holds until the bot ends");
  return false;
}

}  // namespace vantors
