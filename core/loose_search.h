#pragma once
// The loose phrase search of the phrase scanners: a phrase is found in a line
// when its folded words stand as a run of whole words in the folded line
// ("buy spam now" holds "spam", "class" does not hold "ass"), or when the
// line without any spaces folds to the phrase without any spaces ("s p a m").
// A phrase that folds to nothing is never found. Folding: core/text_folding.h.
//
// The phrases are folded once per change of the list and indexed by their
// first folded word and by their space-free form, so a line costs one lookup
// per word of it, whatever the number of phrases. Telling that the list
// changed costs one pass over it, as for the exact search.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/containing_search.h"
#include "base/text_folding.h"

namespace vantors {

class LooseSearch {
 public:
  // Makes the search ready for `list`; returns true when it had to be made
  // again because the list is not the one it was last made for.
  bool Prepare(const List& list);

  // Clears `out` and appends the phrases of the prepared list (as stored)
  // found in `line`, in list order; phrases equal but for case count once.
  // The same line over the same list is not searched again.
  void Collect(std::string_view line, List& out);

 private:
  struct Phrase {
    std::string stored;
    FoldedText words;     // FoldForMatching
    FoldedText joined;    // FoldWithoutSpaces
    bool first_of_kind;   // no earlier phrase equals it ignoring case
  };

  bool HoldsAt(const FoldedText& line, std::size_t at, const Phrase& phrase) const;

  ContainingSearch snapshot_;  // tells whether the list changed
  bool built_ = false;
  bool last_valid_ = false;  // last_line_ and last_found_ hold the last search
  std::string last_line_;
  List last_found_;
  std::vector<Phrase> phrases_;
  std::unordered_map<std::string, std::vector<std::size_t>> by_first_word_;
  std::unordered_map<std::string, std::vector<std::size_t>> by_joined_;
};

}  // namespace vantors
