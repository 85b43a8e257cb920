#include "core/command_table.h"

#include "core/text.h"

namespace vantors {

bool WildcardMatch(std::string_view text, std::string_view pattern) {
  // Greedy match with backtracking to the last star: linear for patterns with
  // one star, which is all the table holds.
  std::size_t t = 0, p = 0, star = std::string_view::npos, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool RowMatches(const CommandRow& row, std::string_view text) {
  switch (row.match) {
    case MatchRule::Prefix: return text.starts_with(row.literal);
    case MatchRule::Exact: return text == row.literal;
    case MatchRule::Pattern: return WildcardMatch(text, row.literal);
  }
  return false;
}

std::string RowArgument(const CommandRow& row, std::string_view text) {
  switch (row.arg) {
    case ArgRule::None:
    case ArgRule::Remove: return ReplaceAll(text, row.literal, "");
    case ArgRule::Link: return ReplaceAll(text, ".link", " ");
    case ArgRule::Tail: {
      // The command word and its space: the literal without its "*".
      const std::size_t word = row.literal.size() - 1;
      return text.size() > word ? std::string(text.substr(word)) : std::string();
    }
  }
  return {};
}

const CommandRow* FindCommand(std::string_view text) {
  for (const CommandRow& row : CommandTable()) {
    if (RowMatches(row, text)) return &row;
  }
  return nullptr;
}

}  // namespace vantors
