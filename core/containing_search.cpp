#include "core/containing_search.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <utility>

#include "base/text.h"

namespace vantors {

bool AnyEntryAsLongAs(const List& list, std::string_view needle) {
  for (const std::string& entry : list) {
    if (entry.size() >= needle.size()) return true;
  }
  return false;
}

namespace {

template <typename Word>
Word Load(const char* p) {
  Word v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Whether the first and the last `sizeof(Word)` bytes of two texts of the
// same size agree (they overlap when the size is below twice the word).
template <typename Word>
bool SameEnds(const char* a, const char* b, std::size_t size) {
  const std::size_t last = size - sizeof(Word);
  return ((Load<Word>(a) ^ Load<Word>(b)) | (Load<Word>(a + last) ^ Load<Word>(b + last))) == 0;
}

// Whether `size` bytes at `a` and `b` are equal: memcmp, with the short
// texts the lists hold compared in a few loads, since every tick compares a
// whole list and a call per entry would cost more than the comparison itself.
bool SameBytes(const char* a, const char* b, std::size_t size) {
  if (size > 32) return std::memcmp(a, b, size) == 0;
  // The first sixteen bytes and the last sixteen, which cover all of them.
  if (size > 16) return SameEnds<std::uint64_t>(a, b, 16) && SameEnds<std::uint64_t>(a + size - 16, b + size - 16, 16);
  if (size >= 8) return SameEnds<std::uint64_t>(a, b, size);
  if (size >= 4) return SameEnds<std::uint32_t>(a, b, size);
  if (size >= 2) return SameEnds<std::uint16_t>(a, b, size);
  return size == 0 || *a == *b;
}

}  // namespace

bool ContainingSearch::SameAs(const List& list) const {
  if (list.size() != ends_.size()) return false;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::size_t size = ends_[i] - begin;
    if (list[i].size() != size || !SameBytes(list[i].data(), text_.data() + begin, size)) return false;
    begin = ends_[i];
  }
  return true;
}

bool ContainingSearch::Prepare(const List& list) {
  if (SameAs(list)) return false;
  Make(list);
  return true;
}

void ContainingSearch::Make(const List& list) {
  text_.clear();
  ends_.clear();
  first_.clear();
  ends_.reserve(list.size());
  first_.reserve(list.size());
  lower_.clear();
  for (const std::string& entry : list) {
    text_.append(entry);
    lower_.append(Lowercase(entry));
    ends_.push_back(text_.size());
  }
  std::unordered_map<std::string_view, std::size_t> seen;
  seen.reserve(list.size());
  std::size_t begin = 0;
  for (std::size_t i = 0; i < ends_.size(); ++i) {
    const std::string_view lower(lower_.data() + begin, ends_[i] - begin);
    // An empty entry is never found by the search, so it is always new.
    const bool first = lower.empty() || seen.emplace(lower, i).second;
    first_.push_back(first ? 1 : 0);
    begin = ends_[i];
  }
}

void ContainingSearch::Collect(std::string_view lowered_needle, List& out) const {
  out.clear();
  std::size_t begin = 0;
  for (std::size_t i = 0; i < ends_.size(); begin = ends_[i], ++i) {
    if (!first_[i]) continue;
    const std::size_t size = ends_[i] - begin;
    if (size < lowered_needle.size()) continue;
    const std::string_view lower(lower_.data() + begin, size);
    if (lower.find(lowered_needle) == std::string_view::npos) continue;
    out.emplace_back(text_.data() + begin, size);
  }
}

}  // namespace vantors
