// Fuzzes the folding of loose phrase matching and the loose search: the input
// is a list of phrases, one a line, and its last line is the chat line. For
// any input the folding must stay free of memory faults and keep these
// promises:
// - its text has one run count per byte, no space at either end and never
//   two together, and folding it again gives it back;
// - a phrase that folds to something is found in a line that is the phrase
//   itself, and nothing that folds to nothing is ever found.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/loose_search.h"
#include "base/text_folding.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

void CheckFolded(std::string_view text) {
  const vantors::FoldedText folded = vantors::FoldForMatching(text);
  Check(folded.runs.size() == folded.text.size());
  Check(folded.text.empty() || (folded.text.front() != ' ' && folded.text.back() != ' '));
  Check(folded.text.find("  ") == std::string::npos);
  Check(vantors::FoldForMatching(folded.text).text == folded.text);
  const vantors::FoldedText joined = vantors::FoldWithoutSpaces(text);
  Check(joined.runs.size() == joined.text.size());
  Check(joined.text.find(' ') == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  vantors::List phrases;
  std::size_t begin = 0;
  for (std::size_t end; (end = input.find('\n', begin)) != std::string_view::npos; begin = end + 1) {
    phrases.emplace_back(input.substr(begin, end - begin));
  }
  const std::string line(input.substr(begin));
  CheckFolded(line);
  vantors::LooseSearch search;
  search.Prepare(phrases);
  vantors::List found;
  search.Collect(line, found);
  for (const std::string& phrase : found) Check(!vantors::FoldForMatching(phrase).text.empty());
  for (const std::string& phrase : phrases) {
    CheckFolded(phrase);
    vantors::LooseSearch own;
    own.Prepare({phrase});
    own.Collect(phrase, found);
    Check(found.empty() == vantors::FoldForMatching(phrase).text.empty());
  }
  return 0;
}
