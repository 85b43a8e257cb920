#include "storage/extras_settings.h"

#include <array>
#include <string>

#include "base/text.h"
#include "storage/settings_file.h"

namespace vantors {

namespace {

struct ObserveName {
  std::string_view name;
  bool ObserveRules::*rule;
};

constexpr std::array<ObserveName, 4> kObserveNames = {{
    {"aeject", &ObserveRules::aeject},
    {"aignore", &ObserveRules::aignore},
    {"peject", &ObserveRules::peject},
    {"pignore", &ObserveRules::pignore},
}};

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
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

ExtrasSettings ReadExtrasSettings(const std::filesystem::path& prefs) {
  ExtrasSettings extras;
  extras.journal = ParseSwitch(ReadSetting(kExtrasSection, "journal", prefs), extras.journal);
  extras.observe = ParseObserveRules(ReadSetting(kExtrasSection, "observe", prefs));
  return extras;
}

}  // namespace vantors
