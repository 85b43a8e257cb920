#include "sim/interactive.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ctime>
#include <stdexcept>

#include <pwd.h>
#include <unistd.h>

#include "base/event_loop.h"
#include "base/text.h"
#include "commands/help_list.h"
#include "core/journal.h"
#include "sim/markup_render.h"
#include "sim/realtime_backend.h"
#include "sim/room_answers.h"
#include "sim/room_files.h"
#include "sim/room_log.h"
#include "sim/room_words.h"
#include "sim/terminal.h"
#include "sim/world.h"
#include "storage/app_files.h"

namespace vantors::sim {

namespace {

constexpr std::string_view kRoomTitle = "lobby";
constexpr const char* kMembers[] = {"Bobby", "Kestrel77", "Mira Lane", "dj tonic"};

std::string JoinedNames(const std::vector<std::string>& names) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += i + 1 == names.size() ? " and " : ", ";
    out += names[i];
  }
  return out;
}

// The room runs in real time: its journal gets the desktop's local time.
LocalTime SystemLocalTime() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  return LocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                   local.tm_min,         local.tm_sec,     static_cast<int>(now.tv_nsec / 1000000)};
}

class Room {
 public:
  Room(const InteractiveOptions& options, Terminal& terminal)
      : options_(options),
        terminal_(terminal),
        me_(options.screen_name),
        backend_(
            terminal, [this](const std::string& line) { return OnLine(line); }, [this] { Close(); },
            [this] { return loop_.Depth() <= 1; }),
        loop_(backend_),
        world_(
            loop_, options.folder, [this](const std::string& event) { OnEvent(event); },
            [this](const std::string& message) { return Ask(message); }) {
    listener_ = world_.client().AddLineListener([this](const std::string& line) {
      Show(FormatTranscriptLine(line, false),
           FormatTranscriptLine(line, true, terminal_.palette().colours_256));
    });
    world_.SetJournalListener([this](const std::string& line) { Status(FormatJournalLine(line)); });
    world_.SetNoteListener([this](const std::string& note) { Status(note); });
    world_.SetLocalClock(SystemLocalTime);
  }
  ~Room() { world_.client().RemoveLineListener(listener_); }
  Room(const Room&) = delete;
  Room& operator=(const Room&) = delete;

  int Run() {
    const std::vector<std::string> members = RoomMembers(me_);
    Status("room \"" + std::string(kRoomTitle) + "\", owned by " + me_ + ", with " + JoinedNames(members) + ".");
    Status("application folder: " + options_.folder);
    // Bytes that are no text; the bot notes a file it cannot read itself.
    for (const std::string& note : FileNotes(options_.folder)) Status(note);
    Status("type to talk in the room; /help lists the commands; /quit or Ctrl-D ends.");
    terminal_.SetPrompt(me_ + "> ");
    Play("signon " + me_);
    Play("room " + std::string(kRoomTitle));
    Play("owner on");
    for (const auto& member : members) Play("join " + member);
    Play("start");
    // Another bot holds the folder: this one said why and did not start.
    if (!world_.Running()) return 1;
    for (;;) {
      try {
        loop_.PumpUntil(kNever);
      } catch (const ProgramEnded&) {
        world_.AfterProgramEnded();
        if (world_.Running()) continue;  // a restart
      }
      break;
    }
    return 0;
  }

 private:
  void Play(const std::string& text) {
    ParseError error;
    const auto cmd = ParseCommandLine(text, 0, false, error);
    if (!cmd) throw std::logic_error("room set-up: " + error.message);
    world_.Execute(*cmd);
  }

  // Plays one input line; answers whether the room changed, so that the
  // bot must have its look before a paced line follows.
  bool OnLine(const std::string& line) {
    if (closing_) return false;
    const InputAction action = InterpretInput(line, me_);
    // A command is shown where the typed line is not to be seen (the raw
    // keyboard's line vanishes on Enter, piped input never shows); a said
    // line comes back in the transcript.
    if (!terminal_.input_visible() && action.kind != InputAction::Kind::Say &&
        action.kind != InputAction::Kind::Nothing) {
      Echo(line);
    }
    switch (action.kind) {
      case InputAction::Kind::Nothing: return false;
      case InputAction::Kind::Say:
        // Without a chat room the client has nowhere to say it.
        if (!world_.client().room()) Status("no chat room is open: the line goes nowhere");
        world_.Execute(action.command);
        Hint(action.command);
        return true;
      case InputAction::Kind::Command: return PlayCommand(action.command);
      case InputAction::Kind::Help:
        for (const auto& help : InteractiveHelp()) Show(help, help);
        return false;
      case InputAction::Kind::Who:
        for (const auto& line_of_room : DescribeRoom(world_.client(), me_)) Status(line_of_room);
        return false;
      case InputAction::Kind::Commands: ShowHelpList(); return false;
      case InputAction::Kind::Journal: ShowJournal(action.count); return false;
      case InputAction::Kind::Quit: Close(); return false;
      case InputAction::Kind::Error: Refuse(action.error); return false;
    }
    return false;
  }

  bool PlayCommand(const ScriptCommand& cmd) {
    const std::string refusal = RefuseRoomCommand(cmd, world_.client(), world_.bot());
    if (!refusal.empty()) {
      Refuse(refusal);
      return false;
    }
    const std::string answer = AnswerRoomCommand(cmd, world_.client(), world_.bot());
    if (!answer.empty()) Status(answer);
    if (cmd.word == "signon") {
      // The user is now this screen name: typed lines are said under it.
      me_ = cmd.arg;
      terminal_.SetPrompt(me_ + "> ");
    }
    world_.Execute(cmd);
    if (cmd.word == "say") Hint(cmd);
    return true;
  }

  // A dot-command the bot passes by in silence gets a hint, here only: the
  // room and the scenario log know nothing of it.
  void Hint(const ScriptCommand& say) {
    if (!world_.client().room()) return;
    const std::string hint = DotCommandHint(say.name, say.text, me_, world_.bot());
    if (!hint.empty()) Status(hint);
  }

  // A room command typed at the handle prompt. Commands that start, end or
  // click on the program wait until the prompt is answered: the program is
  // in the middle of its start-up.
  void PromptCommand(const std::string& line) {
    const InputAction action = InterpretInput(line, me_);
    if (action.kind == InputAction::Kind::Command) {
      const std::string& w = action.command.word;
      if (w == "start" || w == "restart" || w == "click" || w == "remove") {
        if (!terminal_.input_visible()) Echo(line);
        Refuse("the handle prompt is open: answer it first");
        return;
      }
    }
    OnLine(line);
  }

  void ShowHelpList() {
    const auto rows = HelpList();
    Status("the bot's help list (" + std::to_string(rows.size()) + " rows, as its main window shows them):");
    for (std::string_view row : rows) Show("  " + std::string(row), "  " + std::string(row));
  }

  // The journal's file is read, so what shows is what was written, also
  // after the program has ended.
  void ShowJournal(std::size_t count) {
    const JournalFile file(AppFile(options_.folder, kJournalFile), AppFile(options_.folder, kJournalOlderFile));
    const std::vector<std::string> lines = LastJournalLines(file, count);
    if (lines.empty()) Status("the journal is empty (" + file.file().string() + ")");
    for (const std::string& line : lines) Status(FormatJournalLine(line));
  }

  // The close label: the "unloaded" lines, then the end of the program.
  void Close() {
    if (closing_ || !world_.Running()) return;
    closing_ = true;
    Play("click close");
  }

  void OnEvent(const std::string& event) {
    // A sent line shows when the transcript gets it.
    if (event.starts_with("send: ")) return;
    Status(RoomWords(event));
  }

  std::optional<std::string> Ask(const std::string& message) {
    std::optional<std::string> answer;
    for (;;) {
      if (terminal_.editing()) terminal_.SetPrompt(message + ": ");
      answer = backend_.ReadLineNow();
      if (terminal_.editing()) terminal_.SetPrompt(me_ + "> ");
      // A room command is not a handle: it is played, and the prompt asked
      // again ("//x" is the handle "/x").
      if (answer && answer->starts_with('/') && !answer->starts_with("//")) {
        PromptCommand(*answer);
        if (closing_) {
          answer.reset();
          break;
        }
        Status("the prompt is still open: type the handle (an empty line dismisses it)");
        continue;
      }
      if (answer && answer->starts_with("//")) answer->erase(0, 1);
      if (!terminal_.input_visible()) Echo(answer && !answer->empty() ? *answer : "(dismissed)");
      // A dot-command typed before the prompt was seen (or piped in ahead
      // of the handle) is not a handle: it would be kept as one.
      if (answer && answer->starts_with('.')) {
        Refuse("'" + *answer + "' is not a handle: a line starting with '.' is a command for the bot, " +
               "and the bot is still starting; type the handle (an empty line dismisses the prompt)");
        continue;
      }
      // The handle is kept in prefs.ini, in code page 1252.
      std::string why_not;
      if (answer && !FitsCodePage(*answer, why_not)) {
        Refuse("the client cannot type " + why_not + "; the prompt is still open");
        continue;
      }
      break;
    }
    // An empty answer is what dismissing the prompt gives.
    if (answer && answer->empty()) answer.reset();
    if (!answer) Status("no handle set; '.handle NAME' sets it");
    return answer;
  }

  // One line on the terminal (styled when it shows styles) and in the log.
  void Show(const std::string& plain, const std::string& styled) {
    terminal_.Print(terminal_.colour() ? styled : plain);
    if (options_.log) options_.log->Write(plain);
  }

  void Status(const std::string& text) {
    const std::string line = "-- " + text;
    Show(line, AnsiDim(line));
  }

  void Refuse(const std::string& why) { Show("! " + why, AnsiBold("!") + " " + why); }

  void Echo(const std::string& typed) {
    const std::string line = "> " + typed;
    Show(line, AnsiDim(line));
  }

  const InteractiveOptions& options_;
  Terminal& terminal_;
  std::string me_;  // the screen name the client is signed on with
  RealtimeBackend backend_;
  EventLoop loop_;
  World world_;
  int listener_ = 0;
  bool closing_ = false;
};

}  // namespace

int RunInteractive(const InteractiveOptions& options, Terminal& terminal) {
  Room room(options, terminal);
  return room.Run();
}

std::vector<std::string> RoomMembers(const std::string& screen_name) {
  std::vector<std::string> out;
  for (const char* member : kMembers) {
    if (!EqualsIgnoreCase(member, screen_name)) out.emplace_back(member);
  }
  return out;
}

InputAction InterpretInput(std::string_view line, const std::string& screen_name) {
  InputAction action;
  if (line.empty()) return action;
  auto say = [&](std::string_view text) {
    action.kind = InputAction::Kind::Say;
    action.command.verb = Verb::Say;
    action.command.word = "say";
    action.command.name = screen_name;
    action.command.text = std::string(text);
    action.command.arg = screen_name + ": " + action.command.text;
    return action;
  };
  auto fail = [&](std::string why) {
    action.kind = InputAction::Kind::Error;
    action.error = std::move(why);
    return action;
  };
  // The client types code page 1252 only, and the list files keep nothing
  // else: a character outside it is refused here, where it would enter.
  std::string why_not;
  if (!FitsCodePage(line, why_not)) return fail("the client cannot type " + why_not);
  if (line.front() != '/') return say(line);
  if (line.starts_with("//")) return say(line.substr(1));  // "//x" says "/x"

  const std::string_view command = line.substr(1);
  const std::string_view word = command.substr(0, command.find(' '));
  // The room's own commands, none with an argument.
  using K = InputAction::Kind;
  for (const auto& [own, kind] : {std::pair{"help", K::Help}, std::pair{"who", K::Who},
                                   std::pair{"commands", K::Commands}, std::pair{"quit", K::Quit}}) {
    if (word != own) continue;
    if (command != word) return fail("'/" + std::string(word) + "' takes no argument");
    action.kind = kind;
    return action;
  }
  if (word == "journal") {
    action.kind = InputAction::Kind::Journal;
    action.count = kJournalLinesShown;
    if (command == "journal") return action;
    const std::string_view number = command.substr(std::string_view("journal ").size());
    const bool digits = !number.empty() && number.size() <= 6 &&
                        number.find_first_not_of("0123456789") == std::string_view::npos;
    if (!digits || number.find_first_not_of('0') == std::string_view::npos) {
      return fail("'/journal' takes a number of lines (1 or more), or nothing for the last " +
                  std::to_string(kJournalLinesShown));
    }
    action.count = std::stoul(std::string(number));
    return action;
  }
  if (word.empty()) return fail("a command word must follow '/'; /help lists the commands");
  if (word == "wait") return fail("'/wait' is for scripts: here time runs by itself");
  if (word == "file") return fail("'/file' is for scripts: its lines need a block that ends with 'end'");
  ParseError error;
  auto cmd = ParseCommandLine(command, 0, false, error);
  if (!cmd) {
    if (error.message.starts_with("unknown command")) {
      return fail("unknown command '/" + std::string(word) + "'; /help lists the commands");
    }
    // "'owner' takes on or off": the command as it was typed.
    std::string why = error.message;
    const std::string quoted = "'" + std::string(word) + "'";
    if (why.starts_with(quoted)) why.insert(1, "/");
    return fail(why);
  }
  action.kind = InputAction::Kind::Command;
  action.command = std::move(*cmd);
  return action;
}

namespace {

// The groups of /help, each with its commands by their first word: the
// room's own, then the scenario commands that can be typed. A scenario
// command named in no group is listed under the last one.
struct HelpGroup {
  std::string_view title;
  std::vector<std::string_view> words;
};

const std::vector<HelpGroup>& HelpGroups() {
  static const std::vector<HelpGroup> groups = {
      {"The room", {"who", "signon", "signoff", "room", "noroom", "owner", "line", "transcript-clear", "append",
                    "transcript-trim"}},
      {"The members", {"join", "part", "banned", "say", "wave"}},
      {"The client's faults", {"modal", "msgbox", "imwindow", "set"}},
      {"Files", {"journal", "dump"}},
      {"The program", {"commands", "state", "prompt", "prompt-dismiss", "start", "restart", "click", "remove", "help",
                       "quit"}},
  };
  return groups;
}

// The room's own commands, in the scenario summary's shape.
constexpr std::string_view kOwnHelp[] = {
    "help                 this list",
    "who                  who is in the room, on its ejected list, ignored",
    "commands             the bot's help list of owner commands (.cmds? counts them)",
    "journal [N]          the last N lines of the bot's journal (10 without N)",
    "quit                 closes the program as its x label does (so do Ctrl-D, Ctrl-C)",
};

std::string_view FirstWord(std::string_view help) { return help.substr(0, help.find(' ')); }

}  // namespace

std::vector<std::string> InteractiveHelp() {
  std::vector<std::string> commands(std::begin(kOwnHelp), std::end(kOwnHelp));
  for (const auto& help : CommandSummary()) {
    if (help.starts_with("wait ") || help.starts_with("file ")) continue;
    commands.push_back(help);
  }
  std::vector<std::string> out = {
      "A plain line is said in the room by you; dot-commands (.eject bo) go to the bot;",
      "//TEXT says /TEXT. A line starting with / is a command of the room:",
  };
  std::vector<bool> listed(commands.size(), false);
  const auto& groups = HelpGroups();
  for (std::size_t g = 0; g < groups.size(); ++g) {
    out.push_back(std::string(groups[g].title) + ":");
    for (std::string_view word : groups[g].words) {
      for (std::size_t i = 0; i < commands.size(); ++i) {
        if (listed[i] || FirstWord(commands[i]) != word) continue;
        listed[i] = true;
        out.push_back("  /" + commands[i]);
      }
    }
    if (g + 1 < groups.size()) continue;
    for (std::size_t i = 0; i < commands.size(); ++i) {
      if (!listed[i]) out.push_back("  /" + commands[i]);
    }
  }
  return out;
}

std::string FormatTranscriptLine(std::string_view line, bool colour, bool colours_256) {
  // The client writes "NAME:  TEXT"; a line without that shape has no sender.
  const std::size_t colon = line.find(":  ");
  const std::size_t text_start = colon == std::string_view::npos ? 0 : colon + 3;
  const std::string_view text = line.substr(text_start);
  const auto runs = ParseMarkup(text);
  if (!colour) return std::string(line.substr(0, text_start)) + RenderPlain(runs);
  std::string out;
  if (colon != std::string_view::npos) out = AnsiBold(line.substr(0, colon + 1)) + "  ";
  return out + RenderAnsi(runs, TerminalPalette{colours_256});
}

std::string FormatJournalLine(std::string_view line) {
  std::string out = "journal: ";
  for (char c : line) {
    if (c == '\t') out += " | ";
    else out += c;
  }
  return out;
}

bool CheckScreenName(std::string_view name, std::string& why) {
  if (name.empty()) {
    why = "a screen name cannot be empty";
    return false;
  }
  std::size_t characters = 0;
  for (char c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) {
      why = "a screen name cannot hold control characters";
      return false;
    }
    if ((u & 0xC0) != 0x80) ++characters;
  }
  if (characters > 16) {
    why = "a screen name has at most 16 characters";
    return false;
  }
  // The colon ends the sender of a transcript line; the Welcome caption
  // loses every '!'.
  if (name.find(':') != std::string_view::npos || name.find('!') != std::string_view::npos) {
    why = "a screen name cannot hold ':' or '!'";
    return false;
  }
  if (name.front() == ' ' || name.back() == ' ') {
    why = "a screen name cannot start or end with a space";
    return false;
  }
  std::string lacking;
  if (!FitsCodePage(name, lacking)) {
    why = "a screen name cannot hold " + lacking;
    return false;
  }
  return true;
}

std::string DefaultDataFolder(std::string& why) {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  // Only an absolute XDG_DATA_HOME counts; a relative one is ignored.
  if (data_home != nullptr && data_home[0] == '/') return std::string(data_home) + "/vantors";
  std::string home;
  if (const char* env = std::getenv("HOME"); env != nullptr && env[0] != '\0') {
    home = env;
  } else if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) {
    home = pw->pw_dir;
  }
  if (home.empty()) {
    why = "no home folder for the application folder; give one with --dir";
    return {};
  }
  return home + "/.local/share/vantors";
}

bool PrepareFolder(const std::string& folder, std::string& why) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::exists(folder, ec)) {
    fs::create_directories(folder, ec);
    if (ec) {
      why = "cannot create the folder '" + folder + "': " + ec.message();
      return false;
    }
  }
  if (!fs::is_directory(folder, ec)) {
    why = "'" + folder + "' is not a folder";
    return false;
  }
  // Settings and lists are saved as a temporary file renamed over the old
  // one, so the folder itself must take new files.
  std::string probe = folder + "/.vantors-write-test-XXXXXX";
  const int fd = mkstemp(probe.data());
  if (fd < 0) {
    why = "cannot write in the folder '" + folder + "': " + std::strerror(errno);
    return false;
  }
  close(fd);
  unlink(probe.c_str());
  return true;
}

}  // namespace vantors::sim
