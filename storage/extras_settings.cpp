#include "storage/extras_settings.h"

#include <array>
#include <charconv>
#include <string>

#include "base/text.h"
#include "storage/settings_file.h"

namespace vantors {

namespace {

struct ObserveName {
  std::string_view name;
  bool ObserveRules::*rule;
};

constexpr std::array<ObserveName, 5> kObserveNames = {{
    {"aeject", &ObserveRules::aeject},
    {"aignore", &ObserveRules::aignore},
    {"peject", &ObserveRules::peject},
    {"pignore", &ObserveRules::pignore},
    {"flood", &ObserveRules::flood},
}};

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The whole text as one number of the type, or nothing.
template <typename Number>
bool ParseWhole(std::string_view text, Number& out) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, out);
  return error == std::errc() && stop == end;
}

}  // namespace

bool ParseSwitch(std::string_view value, bool fallback) {
  const std::string word = Lowercase(Trimmed(value));
  if (word.empty()) return fallback;
  return !(word == "0" || word == "off" || word == "no" || word == "false");
}

ObserveRules ParseObserveRules(std::string_view value) {
  ObserveRules rules;
  while (!value.empty()) {
    const std::size_t comma = value.find(',');
    const std::string name = Lowercase(Trimmed(value.substr(0, comma)));
    for (const ObserveName& known : kObserveNames) {
      if (name == known.name) rules.*known.rule = true;
    }
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  return rules;
}

std::string ObserveRulesText(const ObserveRules& rules) {
  std::string text;
  for (const ObserveName& known : kObserveNames) {
    if (!(rules.*known.rule)) continue;
    if (!text.empty()) text += ',';
    text += known.name;
  }
  return text;
}

PhraseMatch ParsePhraseMatch(std::string_view value) {
  return Lowercase(Trimmed(value)) == "loose" ? PhraseMatch::Loose : PhraseMatch::Exact;
}

void ParseFloodLimit(std::string_view value, FloodSettings& flood) {
  flood.lines = 0;
  flood.seconds = 0;
  value = Trimmed(value);
  const std::size_t slash = value.find('/');
  if (slash == std::string_view::npos) return;
  int lines = 0;
  double seconds = 0;
  if (!ParseWhole(Trimmed(value.substr(0, slash)), lines) || !ParseWhole(Trimmed(value.substr(slash + 1)), seconds)) {
    return;
  }
  // A window longer than a day is taken for a slip; it also keeps the
  // clock arithmetic far from overflowing.
  if (lines < 1 || !(seconds > 0) || seconds > 86400) return;
  flood.lines = lines;
  flood.seconds = seconds;
}

int ParseFloodRepeat(std::string_view value) {
  int repeat = 0;
  if (!ParseWhole(Trimmed(value), repeat) || repeat < 2) return 0;
  return repeat;
}

FloodAction ParseFloodAction(std::string_view value) {
  return Lowercase(Trimmed(value)) == "ignore" ? FloodAction::Ignore : FloodAction::Eject;
}

ExtrasSettings ReadExtrasSettings(const std::filesystem::path& prefs) {
  ExtrasSettings extras;
  extras.journal = ParseSwitch(ReadSetting(kExtrasSection, "journal", prefs), extras.journal);
  extras.observe = ParseObserveRules(ReadSetting(kExtrasSection, "observe", prefs));
  extras.phrase_match = ParsePhraseMatch(ReadSetting(kExtrasSection, "phrase_match", prefs));
  extras.exact_names = ParseSwitch(ReadSetting(kExtrasSection, "exact_names", prefs), false);
  ParseFloodLimit(ReadSetting(kExtrasSection, "flood", prefs), extras.flood);
  extras.flood.repeat = ParseFloodRepeat(ReadSetting(kExtrasSection, "flood_repeat", prefs));
  extras.flood.action = ParseFloodAction(ReadSetting(kExtrasSection, "flood_action", prefs));
  extras.transcript_flag = ParseSwitch(ReadSetting(kExtrasSection, "transcript_flag", prefs), true);
  return extras;
}

}  // namespace vantors
