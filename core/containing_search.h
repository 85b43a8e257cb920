#pragma once
// The search both enforcers run over their lists on every tick: the distinct
// entries whose lowercase form contains a lowercased needle, in list order.
// "Distinct" is the list box's exact search ignoring case: of the entries
// equal but for case only the first is taken, and an empty entry is never
// taken for another, so each empty entry counts on its own.
//
// The lists change seldom, so the lowercase forms and the first-of-their-kind
// marks are kept. Whoever knows when the list changed (the bot's lists carry
// a version) makes them again then; Prepare instead tells it by comparing
// the list with the text kept, one pass over the list's text in one piece.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>


namespace vantors {

using List = std::vector<std::string>;

// Whether some entry is at least as long as `needle`: without one, no entry
// can contain it (lowercasing keeps the length), whatever the entries say.
bool AnyEntryAsLongAs(const List& list, std::string_view needle);

class ContainingSearch {
 public:
  // Makes the search ready for `list`; returns true when it had to be made
  // again because the list is not the one it was last made for.
  bool Prepare(const List& list);
  // Makes the search for `list` afresh, without comparing.
  void Make(const List& list);

  // Clears `out` and appends the entries of the prepared list (as stored)
  // whose lowercase form contains `lowered_needle`, each kind once.
  void Collect(std::string_view lowered_needle, List& out) const;

 private:
  bool SameAs(const List& list) const;

  std::string text_;                  // every entry as stored, one after the other
  std::vector<std::size_t> ends_;     // where each entry ends in text_
  std::string lower_;                 // text_ lowercased (the same length)
  std::vector<char> first_;           // whether the entry is the first of its kind
};

}  // namespace vantors
