#pragma once
// The [extras] section of the settings file: the features beyond the classic
// commands, read once at start-up into one struct. A missing file, section,
// key or value means the default; nothing here is ever written back, and the
// [info] section is not touched. A key or value that cannot be read is named
// in a note with the value used in its place.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vantors {

// The automatic rules that only record what they would do (OBSERVE=).
struct ObserveRules {
  bool aeject = false;   // the auto-ejector
  bool aignore = false;  // the auto-ignorer
  bool peject = false;   // the permanent ejector
  bool pignore = false;  // the permanent ignorer
  bool flood = false;    // the flood guard
  bool raid = false;     // the raid guard
  bool bans = false;     // the ban watch: a banned member who comes back
  bool mutes = false;    // the mute watch: a muted member who comes back
};

// How the phrase scanners compare a line with their phrases (PHRASE_MATCH=).
enum class PhraseMatch {
  Exact,  // the whole line, as the classic scanners do
  Loose,     // folded words: strong evidence acts, weak is only journaled
  LooseAll,  // folded words: weak evidence acts too
};

// Strike: the member gets a strike (see StrikeSettings) instead.
enum class FloodAction { Eject, Ignore, Strike };

// The flood guard (FLOOD=LINES/SECONDS, FLOOD_REPEAT=K, FLOOD_ACTION=).
struct FloodSettings {
  int lines = 0;         // more than this many lines of one member …
  double seconds = 0;    // … within this many seconds; 0 lines: no such limit
  int repeat = 0;        // the same line this many times in a row; below 2: no such limit
  FloodAction action = FloodAction::Eject;

  bool On() const { return (lines > 0 && seconds > 0) || repeat >= 2; }
};

// The bot's own lines paced (PACE=LINES/SECONDS, PACE_QUEUE=N): never more
// than LINES sent in any SECONDS; what waits is kept in a queue of at most
// `queue` lines.
struct PaceSettings {
  int lines = 0;       // 0: not paced
  double seconds = 0;
  int queue = 50;

  bool On() const { return lines > 0 && seconds > 0; }
};

// What the raid guard does to a newcomer while the room is locked.
// Ban bans for the lockdown's length through the timed bans.
enum class RaidAction { Eject, Ban, Ignore };

// The raid guard (RAID=JOINS/SECONDS, RAID_LOCK=, RAID_ACTION=) and
// probation for newcomers (PROBATION=N).
struct RaidSettings {
  int joins = 0;          // the bucket's size; 0: no join-wave guard
  double seconds = 0;     // it drains `joins` per this many seconds
  long long lock_seconds = 600;  // RAID_LOCK, 10m unless told
  RaidAction action = RaidAction::Eject;
  int probation = 0;      // clean lines a newcomer says before he is trusted; 0: no probation

  bool On() const { return joins > 0 && seconds > 0; }
};

// What the strike that reaches the threshold does (STRIKE_ACTION=).
enum class StrikeAction { Eject, Ban, Mute };

// Strikes (STRIKES=N/WINDOW, STRIKE_ACTION=): the Nth strike a member gets
// within the window takes the action; older strikes fade.
struct StrikeSettings {
  int threshold = 3;
  std::int64_t window_seconds = 86400;
  StrikeAction action = StrikeAction::Ban;
  std::int64_t action_seconds = 3600;  // how long the ban or the mute lasts

  bool operator==(const StrikeSettings&) const = default;
};

// What the phrase scanners do to the writer of a caught line
// (PHRASE_ACTION=): their classic act, or a strike.
enum class PhraseAction { Act, Strike };

struct ExtrasSettings {
  bool journal = true;   // JOURNAL=0 turns the journal off
  ObserveRules observe;  // OBSERVE=aeject,peject,…
  PhraseMatch phrase_match = PhraseMatch::Exact;  // PHRASE_MATCH=loose, loose-all
  bool exact_names = false;  // EXACT_NAMES=1: a fragment "=name" is that name exactly
  FloodSettings flood;       // off unless FLOOD or FLOOD_REPEAT say otherwise
  // COMMANDS=extra: the owner's commands beyond the classic ones are there.
  bool extra_commands = false;
  PaceSettings pace;         // off unless PACE says otherwise
  // How long a ban or a mute given without a duration lasts, in seconds
  // (BAN_DEFAULT=, MUTE_DEFAULT=: "90s", "10m", "2h", "1d").
  std::int64_t ban_default = 3600;
  std::int64_t mute_default = 600;
  // TRANSCRIPT_FLAG=0: the Windows bot never clears the change flag of the
  // client's transcript control, and asks its length and first characters
  // on every look instead.
  bool transcript_flag = true;
  RaidSettings raid;         // off unless RAID or PROBATION say otherwise
  StrikeSettings strikes;
  PhraseAction phrase_action = PhraseAction::Act;
};

inline constexpr std::string_view kExtrasSection = "extras";

// Reads the section. `notes`, when given, gets one line for each key that is
// not a setting, each value that cannot be read and each key given twice,
// saying what is used instead ("FLOOD=+5/10 cannot be read; FLOOD=off is
// used"). A setting is one row of the table in extras_settings.cpp: a new
// row is read, named and reported like the others.
ExtrasSettings ReadExtrasSettings(const std::filesystem::path& prefs, std::vector<std::string>* notes = nullptr);

// Each setting of the section, in the table's order, as the download's
// README.txt and example prefs.ini name it: the key, its default as it
// would be written, a value that turns it on, and what that does.
struct ExtrasSettingText {
  std::string key;
  std::string default_value;
  std::string example;
  std::string does;
};
std::vector<ExtrasSettingText> DescribeExtrasSettings();

// The value of a switch: "0", "off", "no" and "false" (any case, spaces
// around ignored) are off, an empty value is `fallback`, anything else on.
bool ParseSwitch(std::string_view value, bool fallback);

// A comma-separated list of rule names (any case, spaces around each
// ignored); "all" names every rule. Names it does not know are passed over
// (and make `understood`, when given, false).
ObserveRules ParseObserveRules(std::string_view value, bool* understood = nullptr);
// The names of the observed rules, comma-separated, as OBSERVE= takes them.
std::string ObserveRulesText(const ObserveRules& rules);

// "loose" and "loose-all" (any case, spaces around ignored) are loose;
// anything else exact.
PhraseMatch ParsePhraseMatch(std::string_view value);

// FLOOD's "LINES/SECONDS" (a whole number of lines above 0, seconds above 0,
// decimals allowed) into `flood`; anything else leaves it without that limit.
void ParseFloodLimit(std::string_view value, FloodSettings& flood);
// "LINES/SECONDS" (a whole number of lines above 0, seconds above 0 and at
// most a day, decimals allowed); false, with both 0, for anything else.
bool ParseRate(std::string_view value, int& lines, double& seconds);
// FLOOD_REPEAT's whole number; below 2 or not a number: no such limit.
int ParseFloodRepeat(std::string_view value);
// "ignore" (any case) ignores, "strike" strikes; anything else ejects.
FloodAction ParseFloodAction(std::string_view value);
// STRIKES's "N/WINDOW" (a whole number from 1 to 1000, a duration: "3/24h")
// into `strikes`; false, leaving it as it was, for anything else.
bool ParseStrikeLimit(std::string_view value, StrikeSettings& strikes);
// STRIKE_ACTION's "eject", "ban DURATION" or "mute DURATION" into
// `strikes`; false, leaving it as it was, for anything else.
bool ParseStrikeAction(std::string_view value, StrikeSettings& strikes);
// "eject", "ban 1h", "mute 10m": the action as STRIKE_ACTION= takes it.
std::string StrikeActionText(const StrikeSettings& strikes);

}  // namespace vantors
