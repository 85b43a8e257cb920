// Fuzzes the reading of loose phrase matching and the loose search: the input
// is a list of phrases, one a line; its last line is the chat line, and the
// phrases before the first empty line are allowed entries. For any input the
// reading must stay free of memory faults and keep these promises:
// - every word has units, words are in order, sentences and segments only
//   grow, and the folded text has no space at either end nor two together;
// - every phrase of one sentence that folds to a word is found in a line
//   that is the phrase itself, and what is found with allowed entries is
//   found without them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/text_folding.h"
#include "core/loose_search.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

void CheckFolded(std::string_view text) {
  const vantors::FoldedLine line = vantors::FoldLine(text);
  std::uint32_t end = 0;
  for (std::size_t i = 0; i < line.words.size(); ++i) {
    const vantors::FoldWord& word = line.words[i];
    Check(word.begin == end && word.end > word.begin && word.end <= line.units.size());
    end = word.end;
    if (i > 0) {
      Check(word.sentence >= line.words[i - 1].sentence && word.segment >= line.words[i - 1].segment);
      Check(word.sentence == line.words[i - 1].sentence || word.segment != line.words[i - 1].segment);
    }
  }
  const std::string folded = vantors::FoldedText(text);
  Check(folded.empty() || (folded.front() != ' ' && folded.back() != ' '));
  Check(folded.find("  ") == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  vantors::List phrases;
  vantors::List allowed;
  std::size_t begin = 0;
  bool allowing = true;
  for (std::size_t end; (end = input.find('\n', begin)) != std::string_view::npos; begin = end + 1) {
    const std::string_view entry = input.substr(begin, end - begin);
    if (allowing && entry.empty()) {
      allowing = false;
      continue;
    }
    (allowing ? allowed : phrases).emplace_back(entry);
  }
  if (allowing) phrases.swap(allowed);
  const std::string line(input.substr(begin));
  CheckFolded(line);
  vantors::LooseSearch search;
  search.Prepare(phrases, allowed);
  vantors::LooseSearch plain;
  plain.Prepare(phrases);
  const std::vector<vantors::LooseFind> spared = search.Find(line);
  const std::vector<vantors::LooseFind>& all = plain.Find(line);
  for (const vantors::LooseFind& find : spared) {
    bool also = false;
    for (const vantors::LooseFind& other : all) also = also || other.phrase == find.phrase;
    Check(also);
  }
  for (const std::string& phrase : phrases) {
    CheckFolded(phrase);
    const vantors::FoldedLine folded = vantors::FoldLine(phrase);
    if (folded.words.empty() || folded.words.back().sentence != 0) continue;
    vantors::LooseSearch own;
    own.Prepare({phrase});
    Check(own.Find(phrase).size() == 1);
  }
  return 0;
}
