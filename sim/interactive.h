#pragma once
// The interactive room: the whole bot on the in-memory client in real time,
// played from the terminal. The user is signed on and owns the room
// "lobby"; a few members are in it. A plain line is said in the room by the
// user; a line starting with "/" is a scenario command, answered with what
// it did, or one of the room's own ("/who", "/commands", "/help");
// "/quit" or the end of input closes the program as its close label does.
#include <string>
#include <string_view>
#include <vector>

#include "scenario/script.h"

namespace vantors::sim {

class RoomLog;
class Terminal;

struct InteractiveOptions {
  std::string screen_name = "Owner";
  std::string folder;  // the application folder, existing and writable
  RoomLog* log = nullptr;  // where the room's lines are kept too, if anywhere
};

// Plays the room until the program ends. Returns the exit status.
int RunInteractive(const InteractiveOptions& options, Terminal& terminal);

// The members in the room besides the user.
std::vector<std::string> RoomMembers(const std::string& screen_name);

// What one typed line does.
struct InputAction {
  enum class Kind {
    Nothing,  // an empty line
    Say,      // `command` is a say of the user
    Command,  // `command` is a scenario command
    Help,
    Who,       // the room's members, ejected list and ignored members
    Commands,  // the bot's help list
    Journal,   // the last `count` lines of the journal
    Quit,
    Error,    // `error` says why nothing happens
  };
  Kind kind = Kind::Nothing;
  ScriptCommand command;
  std::string error;
  std::size_t count = 0;
};

// How many journal lines "/journal" shows without a number.
inline constexpr std::size_t kJournalLinesShown = 10;

// One journal line for the terminal: its tab-separated fields set apart.
std::string FormatJournalLine(std::string_view line);

InputAction InterpretInput(std::string_view line, const std::string& screen_name);

// The help of the room: its own commands and the scenario commands that can
// be typed.
std::vector<std::string> InteractiveHelp();

// One transcript line for the terminal: the sender as it stands, then the
// text with its markup shown (styled when `colour`).
std::string FormatTranscriptLine(std::string_view line, bool colour, bool colours_256 = true);

// Whether a screen name can be signed on (the client's rules: at most 16
// characters of code page 1252, no ':' or '!', no control characters, no
// space at either end); otherwise why not.
bool CheckScreenName(std::string_view name, std::string& why);

// The per-user data folder: $XDG_DATA_HOME/vantors, or
// ~/.local/share/vantors. Empty (with `why`) when there is no home.
std::string DefaultDataFolder(std::string& why);

// Creates the folder when missing and checks that files can be written in
// it; otherwise says why not.
bool PrepareFolder(const std::string& folder, std::string& why);

}  // namespace vantors::sim
