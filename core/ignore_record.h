#pragma once
// The members the bot has ignored, as far as its own toggles tell: the
// client's ignore is a toggle whose state cannot be read, so the bot keeps
// a record of what it did (any rule, the owner's and the operators' ignore
// commands) in a file of its own, "ignored.tsv", that outlives a restart.
// The automatic rules never toggle a member the record holds, so none of
// them takes an ignore off. The client ends a member's ignore with his entry
// in the people list; the record forgets a member when he is no longer
// listed.
#include <filesystem>
#include <string>
#include <vector>

#include "core/record_store.h"

namespace vantors {

class IgnoreRecord {
 public:
  // Saves that fail are journaled in `journal`.
  IgnoreRecord(Journal& journal, std::filesystem::path file);

  // Reads the file (a missing one is an empty record). A file that could
  // not be read whole is noted and never written over; the members read
  // are kept.
  void Load();

  bool Holds(const std::string& member) const { return Find(member) != nullptr; }
  // Who ignored the member (the journal's actor: "owner", "flood guard"…);
  // empty when the record does not hold him.
  std::string By(const std::string& member) const;
  bool empty() const { return entries_.empty(); }

  // The member's ignore was toggled by `by`: the record flips with it.
  // Answers whether the record now holds him.
  bool Toggled(const std::string& member, std::string_view by);
  // Forgets the members not among `present` (the people list as read; an
  // empty read forgets nobody, as it cannot tell a room from no room).
  // Answers whether anyone was forgotten.
  bool KeepOnly(const std::vector<std::string>& present);
  // Forgets everyone: the room's window is another one, whose entries are
  // all new, or no one but the user is left in it. Answers whether anyone
  // was forgotten.
  bool ForgetAll();

 private:
  struct Entry {
    std::string member;  // exact, as the room lists him
    std::string by;
  };
  const Entry* Find(const std::string& member) const;
  void Save();

  RecordStore file_;
  std::vector<Entry> entries_;
};

}  // namespace vantors
