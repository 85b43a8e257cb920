#pragma once
// The allow list of the loose phrase match (allow.vnt, kept as the six lists
// are: one entry a line, code page 1252, read at start-up and saved whole):
// a phrase found where an allowed entry stands in the line is not acted on
// for that find ("cassino" spares "Monte Cassino" the phrase "casino").
#include <cstdint>
#include <string>
#include <string_view>

#include "core/containing_search.h"
#include "core/feature.h"

namespace vantors {

class Bot;

class AllowedPhrases : public Feature {
 public:
  // The list's name in the journal's acts ("allow add") and the history.
  static constexpr std::string_view kListName = "allow";

  explicit AllowedPhrases(Bot& bot);

  // The entries of the file, read when start-up is over.
  void Started(const LastLine& last) override;

  const List& items() const { return items_; }
  // Moves with every change of the entries; never 0.
  std::uint64_t version() const { return version_; }

  void Add(std::string entry);
  // Removes every entry equal to `entry` ignoring case; how many went.
  std::size_t Remove(std::string_view entry);
  void Clear();
  // Writes the file; whether it was written (a failure is journaled).
  bool Save();

  // An undo of an entry added: the last entry spelled as it was added goes.
  std::optional<UndoResult> UndoAct(const PastAct& act) override;

 private:
  Bot& bot_;
  List items_;
  std::uint64_t version_ = 1;
  std::string unread_;  // why the file could not be read at the start
};

}  // namespace vantors
