#include "commands/command_rules.h"

#include "base/text.h"
#include "base/wildcard.h"

namespace vantors {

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

std::optional<FoundCommand> FindCommand(std::span<const CommandRow> table, std::string_view typed, Sender sender,
                                        bool extras) {
  const std::string lowered = Lowercase(typed);
  for (const CommandRow& row : table) {
    if ((row.permission == Permission::Owner) != (sender == Sender::Owner)) continue;
    if (row.extra && !extras) continue;
    const std::string_view text = row.case_rule == CaseRule::AsTyped ? typed : std::string_view(lowered);
    // The lowercase form is as long as the line, so the argument stands at
    // the same place in both.
    if (RowMatches(row, text)) {
      return FoundCommand{&row, RowArgument(row, row.case_rule == CaseRule::ArgumentAsTyped ? typed : text)};
    }
  }
  return std::nullopt;
}

}  // namespace vantors
