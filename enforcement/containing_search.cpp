#include "enforcement/containing_search.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>

#include "core/text.h"

namespace vantors {

bool ContainingSearch::Prepare(const List& list) {
  if (list == source_) return false;
  source_ = list;
  lower_.clear();
  first_.clear();
  lower_.reserve(list.size());
  first_.reserve(list.size());
  std::unordered_map<std::string_view, std::size_t> seen;
  seen.reserve(list.size());
  for (const std::string& entry : list) lower_.push_back(Lowercase(entry));
  for (std::size_t i = 0; i < lower_.size(); ++i) {
    // An empty entry is never found by the search, so it is always new.
    const bool first = lower_[i].empty() || seen.emplace(lower_[i], i).second;
    first_.push_back(first ? 1 : 0);
  }
  return true;
}

void ContainingSearch::Collect(std::string_view lowered_needle, List& out) const {
  out.clear();
  for (std::size_t i = 0; i < lower_.size(); ++i) {
    if (!first_[i]) continue;
    if (lower_[i].size() < lowered_needle.size()) continue;
    if (lower_[i].find(lowered_needle) == std::string::npos) continue;
    out.push_back(source_[i]);
  }
}

ContainingSearch& SearchFor(const void* holder) {
  // A handful of holders at most: two phrase windows and two watchers per
  // running bot. The oldest is dropped when more come and go (tests, restarts).
  constexpr std::size_t kKept = 16;
  thread_local std::vector<std::pair<const void*, std::unique_ptr<ContainingSearch>>> searches;
  for (auto& [key, search] : searches) {
    if (key == holder) return *search;
  }
  if (searches.size() == kKept) searches.erase(searches.begin());
  searches.emplace_back(holder, std::make_unique<ContainingSearch>());
  return *searches.back().second;
}

}  // namespace vantors
