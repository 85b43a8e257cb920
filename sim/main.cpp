// vantors-sim: the bot on the in-memory client. With --script it plays a
// scenario in virtual time and prints its log; without, it opens an
// interactive room in the terminal.
#include <csignal>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include <unistd.h>

#include "commands/help_list.h"
#include "sim/interactive.h"
#include "sim/room_log.h"
#include "sim/scenario_runner.h"
#include "sim/terminal.h"
#include "storage/extras_settings.h"

#ifndef VANTORS_VERSION
#error "VANTORS_VERSION is set by the build"
#endif

namespace {

constexpr const char* kProgram = "vantors-sim";

void Usage(std::ostream& out) {
  out << "usage: vantors-sim [--screen-name NAME] [--dir DIR] [--log FILE] [--no-color]\n"
         "       vantors-sim --script FILE [--dir DIR]\n"
         "       vantors-sim --help | --version | --commands | --settings\n"
         "\n"
         "Runs the vantors\u00b2 chat-room bot on an in-memory chat client.\n"
         "\n"
         "Without --script it opens a chat room in the terminal: you are signed on as\n"
         "NAME and own the room \"lobby\", where a few members are. A line you type is\n"
         "said in the room (dot-commands such as .eject go to the bot); a line that\n"
         "starts with / is a command of the room (/help lists them). /quit or the end\n"
         "of input closes the program as its close label does.\n"
         "\n"
         "With --script it plays the scenario FILE in virtual time and prints its\n"
         "event log.\n"
         "\n"
         "  --script FILE       play the scenario FILE and print its log\n"
         "  --dir DIR           the application folder (settings and list files); by\n"
         "                      default a temporary folder with --script, else\n"
         "                      $XDG_DATA_HOME/vantors or ~/.local/share/vantors\n"
         "  --screen-name NAME  your screen name in the room (default Owner)\n"
         "  --log FILE          appends the room's lines to FILE, with the time of each\n"
         "  --no-color          plain output without styles (as NO_COLOR=1 does)\n"
         "  --commands          the bot's help list of owner commands, one a line\n"
         "  --settings          the [extras] settings of prefs.ini, one a line: the key,\n"
         "                      a value that turns it on, its default, what it does\n"
         "                      (tab-separated)\n"
         "  --help              this help\n"
         "  --version           the version\n";
}

int BadUsage(const std::string& message) {
  std::cerr << kProgram << ": " << message << "\nTry 'vantors-sim --help' for more.\n";
  return 2;
}

struct Options {
  std::optional<std::string> script;
  std::optional<std::string> dir;
  std::optional<std::string> screen_name;
  std::optional<std::string> log;
  bool no_colour = false;
  bool help = false;
  bool version = false;
  bool commands = false;
  bool settings = false;
};

// Returns the exit status for bad usage, or nothing when the options hold.
std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::optional<std::string> inline_value;
    if (arg.starts_with("--")) {
      if (const std::size_t eq = arg.find('='); eq != std::string::npos) {
        inline_value = arg.substr(eq + 1);
        arg.resize(eq);
      }
    }
    std::optional<std::string>* target = nullptr;
    if (arg == "--script") target = &options.script;
    else if (arg == "--dir") target = &options.dir;
    else if (arg == "--screen-name") target = &options.screen_name;
    else if (arg == "--log") target = &options.log;
    if (target) {
      std::string value;
      if (inline_value) {
        value = *inline_value;
      } else if (i + 1 < argc) {
        value = argv[++i];
      }
      if (value.empty()) return BadUsage("option '" + arg + "' needs a value");
      *target = value;
      continue;
    }
    bool* flag = nullptr;
    if (arg == "--help" || arg == "-h") flag = &options.help;
    else if (arg == "--version") flag = &options.version;
    else if (arg == "--no-color") flag = &options.no_colour;
    else if (arg == "--commands") flag = &options.commands;
    else if (arg == "--settings") flag = &options.settings;
    if (flag) {
      if (inline_value) return BadUsage("option '" + arg + "' takes no value");
      *flag = true;
      continue;
    }
    if (arg.starts_with("-")) return BadUsage("unknown option '" + arg + "'");
    return BadUsage("unexpected argument '" + arg + "'");
  }
  return std::nullopt;
}

int RunRoom(const Options& options) {
  vantors::sim::InteractiveOptions room;
  std::string why;
  if (options.screen_name) {
    if (!vantors::sim::CheckScreenName(*options.screen_name, why)) {
      return BadUsage("bad screen name '" + *options.screen_name + "': " + why);
    }
    room.screen_name = *options.screen_name;
  }
  if (options.dir) {
    // A folder that was named must be there; only the default is made.
    std::error_code ec;
    if (!std::filesystem::is_directory(*options.dir, ec)) {
      std::cerr << kProgram << ": no folder '" << *options.dir << "'\n";
      return 1;
    }
    room.folder = *options.dir;
  } else {
    room.folder = vantors::sim::DefaultDataFolder(why);
    if (room.folder.empty()) {
      std::cerr << kProgram << ": " << why << "\n";
      return 1;
    }
  }
  if (!vantors::sim::PrepareFolder(room.folder, why)) {
    std::cerr << kProgram << ": " << why << "\n";
    return 1;
  }
  vantors::sim::RoomLog log;
  if (options.log) {
    if (!log.Open(*options.log, why)) {
      std::cerr << kProgram << ": " << why << "\n";
      return 1;
    }
    room.log = &log;
  }
  // A reader that went away must not kill the room: output is dropped.
  std::signal(SIGPIPE, SIG_IGN);
  vantors::sim::Terminal terminal(STDIN_FILENO, STDOUT_FILENO,
                                  vantors::sim::DetectTerminal(STDIN_FILENO, STDOUT_FILENO, options.no_colour));
  return vantors::sim::RunInteractive(room, terminal);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (const auto status = ParseOptions(argc, argv, options)) return *status;
  if (options.help) {
    Usage(std::cout);
    return 0;
  }
  if (options.version) {
    std::cout << kProgram << " " << VANTORS_VERSION << "\n";
    return 0;
  }
  if (options.commands) {
    // The rows the main window and /commands show, for the documentation.
    for (std::string_view row : vantors::HelpList()) std::cout << row << "\n";
    return 0;
  }
  if (options.settings) {
    // The settings table's rows, for the download's README.txt and prefs.ini.
    for (const vantors::ExtrasSettingText& row : vantors::DescribeExtrasSettings()) {
      std::cout << row.key << '\t' << row.example << '\t' << row.default_value << '\t' << row.does << "\n";
    }
    return 0;
  }
  try {
    if (options.script) {
      if (options.screen_name) {
        return BadUsage("'--screen-name' is for the interactive room; a script signs on with 'signon'");
      }
      if (options.log) return BadUsage("'--log' is for the interactive room; a script's log is its output");
      std::ios::sync_with_stdio(false);
      return vantors::sim::RunScenario(*options.script, options.dir.value_or(std::string()), std::cout, std::cerr);
    }
    return RunRoom(options);
  } catch (const std::exception& e) {
    std::cerr << kProgram << ": internal error: " << e.what() << "\n";
    return 1;
  }
}
