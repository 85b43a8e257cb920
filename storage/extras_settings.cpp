#include "storage/extras_settings.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <charconv>
#include <string>

#include "base/duration.h"
#include "base/text.h"
#include "storage/settings_file.h"

namespace vantors {

namespace {

struct ObserveName {
  std::string_view name;
  bool ObserveRules::*rule;
};

constexpr std::array<ObserveName, 8> kObserveNames = {{
    {"aeject", &ObserveRules::aeject},
    {"aignore", &ObserveRules::aignore},
    {"peject", &ObserveRules::peject},
    {"pignore", &ObserveRules::pignore},
    {"flood", &ObserveRules::flood},
    {"raid", &ObserveRules::raid},
    {"bans", &ObserveRules::bans},
    {"mutes", &ObserveRules::mutes},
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

ObserveRules ParseObserveRules(std::string_view value, bool* understood) {
  ObserveRules rules;
  if (understood) *understood = true;
  while (!value.empty()) {
    const std::size_t comma = value.find(',');
    const std::string name = Lowercase(Trimmed(value.substr(0, comma)));
    bool known_name = name.empty() || name == "all";
    for (const ObserveName& known : kObserveNames) {
      if (name == known.name || name == "all") rules.*known.rule = true;
      known_name = known_name || name == known.name;
    }
    if (!known_name && understood) *understood = false;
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
  const std::string name = Lowercase(Trimmed(value));
  if (name == "loose") return PhraseMatch::Loose;
  if (name == "loose-all") return PhraseMatch::LooseAll;
  return PhraseMatch::Exact;
}

bool ParseRate(std::string_view value, int& lines, double& seconds) {
  lines = 0;
  seconds = 0;
  value = Trimmed(value);
  const std::size_t slash = value.find('/');
  if (slash == std::string_view::npos) return false;
  int whole = 0;
  double span = 0;
  if (!ParseWhole(Trimmed(value.substr(0, slash)), whole) || !ParseWhole(Trimmed(value.substr(slash + 1)), span)) {
    return false;
  }
  // A window longer than a day is taken for a slip; it also keeps the
  // clock arithmetic far from overflowing.
  if (whole < 1 || !(span > 0) || span > 86400) return false;
  lines = whole;
  seconds = span;
  return true;
}

void ParseFloodLimit(std::string_view value, FloodSettings& flood) { ParseRate(value, flood.lines, flood.seconds); }

int ParseFloodRepeat(std::string_view value) {
  int repeat = 0;
  if (!ParseWhole(Trimmed(value), repeat) || repeat < 2) return 0;
  return repeat;
}

FloodAction ParseFloodAction(std::string_view value) {
  const std::string word = Lowercase(Trimmed(value));
  if (word == "ignore") return FloodAction::Ignore;
  if (word == "strike") return FloodAction::Strike;
  return FloodAction::Eject;
}

bool ParseStrikeLimit(std::string_view value, StrikeSettings& strikes) {
  value = Trimmed(value);
  const std::size_t slash = value.find('/');
  if (slash == std::string_view::npos) return false;
  int threshold = 0;
  if (!ParseWhole(Trimmed(value.substr(0, slash)), threshold) || threshold < 1 || threshold > 1000) return false;
  const auto window = ParseDuration(Trimmed(value.substr(slash + 1)));
  if (!window) return false;
  strikes.threshold = threshold;
  strikes.window_seconds = *window;
  return true;
}

bool ParseStrikeAction(std::string_view value, StrikeSettings& strikes) {
  value = Trimmed(value);
  const std::size_t space = value.find(' ');
  const std::string word = Lowercase(value.substr(0, space));
  const std::string_view rest = space == std::string_view::npos ? std::string_view() : Trimmed(value.substr(space));
  if (word == "eject" && rest.empty()) {
    strikes.action = StrikeAction::Eject;
    return true;
  }
  if (word != "ban" && word != "mute") return false;
  const auto seconds = ParseDuration(rest);
  if (!seconds) return false;
  strikes.action = word == "ban" ? StrikeAction::Ban : StrikeAction::Mute;
  strikes.action_seconds = *seconds;
  return true;
}

std::string StrikeActionText(const StrikeSettings& strikes) {
  switch (strikes.action) {
    case StrikeAction::Eject: return "eject";
    case StrikeAction::Mute: return "mute " + DurationText(strikes.action_seconds);
    case StrikeAction::Ban: break;
  }
  return "ban " + DurationText(strikes.action_seconds);
}

namespace {

// One word among `words` (any case, spaces around ignored), or empty.
bool OneOf(std::string_view value, std::initializer_list<std::string_view> words) {
  const std::string word = Lowercase(Trimmed(value));
  for (std::string_view known : words) {
    if (word == known) return true;
  }
  return false;
}

bool IsSwitch(std::string_view value) {
  return OneOf(value, {"", "0", "off", "no", "false", "1", "on", "yes", "true"});
}

std::string SecondsText(double seconds) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, seconds);
  return error == std::errc() ? std::string(buffer, end) : std::to_string(seconds);
}

// One setting of the section: its key, how its value is read into the
// settings (false: it could not be, and the default stands), the value in
// use as the key would be written, and for the download's README.txt and
// example prefs.ini a value that turns it on and what it then does.
struct ExtrasKey {
  std::string_view key;
  bool (*read)(std::string_view value, ExtrasSettings& extras);
  std::string (*used)(const ExtrasSettings& extras);
  std::string_view example;
  std::string_view does;
};

const ExtrasKey kExtrasKeys[] = {
    {"JOURNAL",
     [](std::string_view value, ExtrasSettings& extras) {
       extras.journal = ParseSwitch(value, extras.journal);
       return IsSwitch(value);
     },
     [](const ExtrasSettings& extras) { return std::string(extras.journal ? "1" : "0"); },
     "0",
     "no journal.txt"},
    {"OBSERVE",
     [](std::string_view value, ExtrasSettings& extras) {
       bool understood = true;
       extras.observe = ParseObserveRules(value, &understood);
       return understood;
     },
     [](const ExtrasSettings& extras) {
       const std::string rules = ObserveRulesText(extras.observe);
       return rules.empty() ? std::string("(none)") : rules;
     },
     "aeject,peject",
     "the automatic rules named (aeject, aignore, peject, pignore, flood, raid, bans, mutes, or all) only "
     "write into the journal whom they would have ejected or ignored"},
    {"PHRASE_MATCH",
     [](std::string_view value, ExtrasSettings& extras) {
       extras.phrase_match = ParsePhraseMatch(value);
       return OneOf(value, {"", "exact", "loose", "loose-all"});
     },
     [](const ExtrasSettings& extras) {
       switch (extras.phrase_match) {
         case PhraseMatch::Loose: return std::string("loose");
         case PhraseMatch::LooseAll: return std::string("loose-all");
         case PhraseMatch::Exact: break;
       }
       return std::string("exact");
     },
     "loose",
     "the phrase lists catch \"SP4M!!\" for \"spam\": capitals, accents, spaces and look-alike letters aside "
     "(loose-all: where that takes a guess too)"},
    {"EXACT_NAMES",
     [](std::string_view value, ExtrasSettings& extras) {
       extras.exact_names = ParseSwitch(value, false);
       if (!IsSwitch(value)) extras.exact_names = false;
       return IsSwitch(value);
     },
     [](const ExtrasSettings& extras) { return std::string(extras.exact_names ? "1" : "0"); },
     "1",
     "\".eject =al\" means the member named exactly \"al\""},
    {"FLOOD",
     [](std::string_view value, ExtrasSettings& extras) {
       ParseFloodLimit(value, extras.flood);
       return extras.flood.lines > 0 || OneOf(value, {"", "0", "off"});
     },
     [](const ExtrasSettings& extras) {
       if (extras.flood.lines <= 0) return std::string("off");
       return std::to_string(extras.flood.lines) + "/" + SecondsText(extras.flood.seconds);
     },
     "6/10",
     "a member who says more than 6 lines in 10 seconds is ejected (or as FLOOD_ACTION says)"},
    {"FLOOD_REPEAT",
     [](std::string_view value, ExtrasSettings& extras) {
       extras.flood.repeat = ParseFloodRepeat(value);
       int whole = 0;
       return extras.flood.repeat > 0 || OneOf(value, {"", "off"}) ||
              (ParseWhole(Trimmed(value), whole) && (whole == 0 || whole == 1));
     },
     [](const ExtrasSettings& extras) {
       return extras.flood.repeat > 0 ? std::to_string(extras.flood.repeat) : std::string("off");
     },
     "3",
     "so is one who says the same line 3 times in a row"},
    {"COMMANDS",
     [](std::string_view value, ExtrasSettings& extras) {
       extras.extra_commands = Lowercase(Trimmed(value)) == "extra";
       return OneOf(value, {"", "classic", "extra"});
     },
     [](const ExtrasSettings& extras) { return std::string(extras.extra_commands ? "extra" : "classic"); },
     "extra",
     "the owner's extra commands: timed bans and mutes (.ban, .mute), strikes (.warn), the raid lock, the "
     "allow list of phrases the loose match spares"},
    {"FLOOD_ACTION",
     [](std::string_view value, ExtrasSettings& extras) {
       extras.flood.action = ParseFloodAction(value);
       return OneOf(value, {"", "eject", "ignore", "strike"});
     },
     [](const ExtrasSettings& extras) {
       switch (extras.flood.action) {
         case FloodAction::Ignore: return std::string("ignore");
         case FloodAction::Strike: return std::string("strike");
         case FloodAction::Eject: break;
       }
       return std::string("eject");
     },
     "ignore",
     "what the flood guard does: eject, ignore, or strike"},
    {"TRANSCRIPT_FLAG",
     [](std::string_view value, ExtrasSettings& extras) {
       extras.transcript_flag = ParseSwitch(value, true);
       if (!IsSwitch(value)) extras.transcript_flag = true;
       return IsSwitch(value);
     },
     [](const ExtrasSettings& extras) { return std::string(extras.transcript_flag ? "1" : "0"); },
     "0",
     "the bot never clears the change flag of the client's transcript, and reads a little more at each look instead"},
    {"PACE",
     [](std::string_view value, ExtrasSettings& extras) {
       return ParseRate(value, extras.pace.lines, extras.pace.seconds) || OneOf(value, {"", "0", "off"});
     },
     [](const ExtrasSettings& extras) {
       if (!extras.pace.On()) return std::string("off");
       return std::to_string(extras.pace.lines) + "/" + SecondsText(extras.pace.seconds);
     },
     "4/10",
     "the bot's own lines never more than 4 in 10 seconds, so that the service does not cut you off in a flood"},
    {"PACE_QUEUE",
     [](std::string_view value, ExtrasSettings& extras) {
       int queue = 0;
       if (!ParseWhole(Trimmed(value), queue) || queue < 1 || queue > 10000) return Trimmed(value).empty();
       extras.pace.queue = queue;
       return true;
     },
     [](const ExtrasSettings& extras) { return std::to_string(extras.pace.queue); },
     "50",
     "with PACE, how many of the bot's lines may wait"},
    {"RAID",
     [](std::string_view value, ExtrasSettings& extras) {
       return ParseRate(value, extras.raid.joins, extras.raid.seconds) || OneOf(value, {"", "0", "off"});
     },
     [](const ExtrasSettings& extras) {
       if (!extras.raid.On()) return std::string("off");
       return std::to_string(extras.raid.joins) + "/" + SecondsText(extras.raid.seconds);
     },
     "8/30",
     "a wave of newcomers, more than 8 within about 30 seconds, locks the room"},
    {"RAID_LOCK",
     [](std::string_view value, ExtrasSettings& extras) {
       if (Trimmed(value).empty()) return true;
       const auto seconds = ParseDuration(Trimmed(value));
       if (seconds) extras.raid.lock_seconds = *seconds;
       return seconds.has_value();
     },
     [](const ExtrasSettings& extras) { return DurationText(extras.raid.lock_seconds); },
     "10m",
     "how long a lockdown lasts after the wave's last join"},
    {"RAID_ACTION",
     [](std::string_view value, ExtrasSettings& extras) {
       const std::string word = Lowercase(Trimmed(value));
       extras.raid.action = word == "ban" ? RaidAction::Ban : word == "ignore" ? RaidAction::Ignore : RaidAction::Eject;
       return OneOf(value, {"", "eject", "ban", "ignore"});
     },
     [](const ExtrasSettings& extras) {
       switch (extras.raid.action) {
         case RaidAction::Ban: return std::string("ban");
         case RaidAction::Ignore: return std::string("ignore");
         case RaidAction::Eject: break;
       }
       return std::string("eject");
     },
     "ignore",
     "what a lockdown does to newcomers: eject, ban or ignore"},
    {"PROBATION",
     [](std::string_view value, ExtrasSettings& extras) {
       int lines = 0;
       if (OneOf(value, {"", "off"})) return true;
       if (!ParseWhole(Trimmed(value), lines) || lines < 0 || lines > 10000) return false;
       extras.raid.probation = lines;
       return true;
     },
     [](const ExtrasSettings& extras) {
       return extras.raid.probation > 0 ? std::to_string(extras.raid.probation) : std::string("off");
     },
     "3",
     "a newcomer is watched more closely until he has said 3 lines"},
    {"BAN_DEFAULT",
     [](std::string_view value, ExtrasSettings& extras) {
       const auto seconds = ParseDuration(Trimmed(value));
       if (seconds) extras.ban_default = *seconds;
       return seconds.has_value() || Trimmed(value).empty();
     },
     [](const ExtrasSettings& extras) { return DurationText(extras.ban_default); },
     "2h",
     "how long a .ban without a duration lasts"},
    {"MUTE_DEFAULT",
     [](std::string_view value, ExtrasSettings& extras) {
       const auto seconds = ParseDuration(Trimmed(value));
       if (seconds) extras.mute_default = *seconds;
       return seconds.has_value() || Trimmed(value).empty();
     },
     [](const ExtrasSettings& extras) { return DurationText(extras.mute_default); },
     "30m",
     "how long a .mute without a duration lasts"},
    {"STRIKES",
     [](std::string_view value, ExtrasSettings& extras) {
       return ParseStrikeLimit(value, extras.strikes) || Trimmed(value).empty();
     },
     [](const ExtrasSettings& extras) {
       return std::to_string(extras.strikes.threshold) + "/" + DurationText(extras.strikes.window_seconds);
     },
     "3/24h",
     "the 3rd strike (.warn) within 24 hours takes the strike action; older strikes fade"},
    {"STRIKE_ACTION",
     [](std::string_view value, ExtrasSettings& extras) {
       return ParseStrikeAction(value, extras.strikes) || Trimmed(value).empty();
     },
     [](const ExtrasSettings& extras) { return StrikeActionText(extras.strikes); },
     "ban 1h",
     "what that strike does: eject, ban DURATION or mute DURATION"},
    {"PHRASE_ACTION",
     [](std::string_view value, ExtrasSettings& extras) {
       extras.phrase_action = Lowercase(Trimmed(value)) == "strike" ? PhraseAction::Strike : PhraseAction::Act;
       return OneOf(value, {"", "act", "strike"});
     },
     [](const ExtrasSettings& extras) {
       return std::string(extras.phrase_action == PhraseAction::Strike ? "strike" : "act");
     },
     "strike",
     "the phrase lists give the writer a strike instead of ejecting or ignoring him"},
};

}  // namespace

std::vector<ExtrasSettingText> DescribeExtrasSettings() {
  const ExtrasSettings defaults;
  std::vector<ExtrasSettingText> rows;
  for (const ExtrasKey& known : kExtrasKeys) {
    rows.push_back({std::string(known.key), known.used(defaults), std::string(known.example), std::string(known.does)});
  }
  return rows;
}

ExtrasSettings ReadExtrasSettings(const std::filesystem::path& prefs, std::vector<std::string>* notes) {
  ExtrasSettings extras;
  std::vector<std::string_view> seen;
  for (const auto& [name, value] : ReadSection(kExtrasSection, prefs)) {
    const std::string key = Lowercase(name);
    const ExtrasKey* row = nullptr;
    for (const ExtrasKey& known : kExtrasKeys) {
      if (Lowercase(known.key) == key) row = &known;
    }
    const std::string written = "[extras] " + name + "=" + value;
    if (row == nullptr) {
      if (notes) notes->push_back(written + " is not a setting: it is passed over");
      continue;
    }
    if (std::find(seen.begin(), seen.end(), row->key) != seen.end()) {
      if (notes) notes->push_back(written + " is given again: the first " + std::string(row->key) + " is used");
      continue;
    }
    seen.push_back(row->key);
    if (!row->read(value, extras) && notes) {
      notes->push_back(written + " cannot be read: " + std::string(row->key) + "=" + row->used(extras) + " is used");
    }
  }
  return extras;
}

}  // namespace vantors
