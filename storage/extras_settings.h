#pragma once
// The [extras] section of the settings file: the features beyond the classic
// commands, read once at start-up into one struct. A missing file, section,
// key or value means the default; nothing here is ever written back, and the
// [info] section is not touched.
#include <filesystem>
#include <string>
#include <string_view>

namespace vantors {

// The automatic rules that only record what they would do (OBSERVE=).
struct ObserveRules {
  bool aeject = false;   // the auto-ejector
  bool aignore = false;  // the auto-ignorer
  bool peject = false;   // the permanent ejector
  bool pignore = false;  // the permanent ignorer
};

struct ExtrasSettings {
  bool journal = true;   // JOURNAL=0 turns the journal off
  ObserveRules observe;  // OBSERVE=aeject,peject,…
};

inline constexpr std::string_view kExtrasSection = "extras";

ExtrasSettings ReadExtrasSettings(const std::filesystem::path& prefs);

// The value of a switch: "0", "off", "no" and "false" (any case, spaces
// around ignored) are off, an empty value is `fallback`, anything else on.
bool ParseSwitch(std::string_view value, bool fallback);

// A comma-separated list of rule names (any case, spaces around each
// ignored); names it does not know are passed over.
ObserveRules ParseObserveRules(std::string_view value);
// The names of the observed rules, comma-separated, as OBSERVE= takes them.
std::string ObserveRulesText(const ObserveRules& rules);

}  // namespace vantors
