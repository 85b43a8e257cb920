#include "core/loose_search.h"

#include <algorithm>
#include <unordered_set>

#include "base/text.h"

namespace vantors {

bool LooseSearch::Prepare(const List& list) {
  if (!snapshot_.Prepare(list) && built_) return false;
  built_ = true;
  last_valid_ = false;
  phrases_.clear();
  by_first_word_.clear();
  by_joined_.clear();
  phrases_.reserve(list.size());
  std::unordered_set<std::string> kinds;
  for (const std::string& stored : list) {
    Phrase phrase{stored, FoldForMatching(stored), FoldWithoutSpaces(stored), kinds.insert(Lowercase(stored)).second};
    const std::size_t index = phrases_.size();
    // A phrase that folds to nothing is never found, so it is not indexed;
    // one equal to an earlier one but for case is found as that one.
    if (phrase.first_of_kind && !phrase.words.text.empty()) {
      const std::string& words = phrase.words.text;
      by_first_word_[words.substr(0, words.find(' '))].push_back(index);
      by_joined_[phrase.joined.text].push_back(index);
    }
    phrases_.push_back(std::move(phrase));
  }
  return true;
}

bool LooseSearch::HoldsAt(const FoldedText& line, std::size_t at, const Phrase& phrase) const {
  const std::size_t end = at + phrase.words.text.size();
  if (end > line.text.size()) return false;
  // A whole word: the phrase's last word ends where a word of the line ends.
  if (end < line.text.size() && line.text[end] != ' ') return false;
  return FoldedMatchAt(line, at, phrase.words);
}

void LooseSearch::Collect(std::string_view line, List& out) {
  if (last_valid_ && line == last_line_) {
    out = last_found_;
    return;
  }
  out.clear();
  std::vector<std::size_t> found;
  const FoldedText words = FoldForMatching(line);
  const std::string& text = words.text;
  std::string word;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    word.assign(text, at, end - at);
    if (const auto hit = by_first_word_.find(word); hit != by_first_word_.end()) {
      for (std::size_t index : hit->second) {
        if (HoldsAt(words, at, phrases_[index])) found.push_back(index);
      }
    }
    at = end + 1;
  }
  const FoldedText joined = FoldWithoutSpaces(line);
  if (const auto hit = by_joined_.find(joined.text); hit != by_joined_.end()) {
    for (std::size_t index : hit->second) {
      if (FoldedMatchAt(joined, 0, phrases_[index].joined)) found.push_back(index);
    }
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  for (std::size_t index : found) out.push_back(phrases_[index].stored);
  last_line_.assign(line);
  last_found_ = out;
  last_valid_ = true;
}

}  // namespace vantors
