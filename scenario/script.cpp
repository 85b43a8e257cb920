#include "scenario/script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <sstream>

namespace vantors::sim {

namespace {

enum class ArgKind { None, Text, OptionalText, OnOff, Seconds, Count, Say, Click, Remove, FileName, Limit, Wave };

struct CommandSyntax {
  std::string_view word;
  Verb verb;
  VerbSide side;
  ArgKind kind;
  std::string_view help;
};

// The scenario language, one row a command: its word, its verb, who carries
// it out, its argument and its line of help.
constexpr std::array<CommandSyntax, 34> kCommands = {{
    {"signon", Verb::SignOn, VerbSide::Client, ArgKind::Text, "signon NAME          the client signs on as NAME"},
    {"signoff", Verb::SignOff, VerbSide::Client, ArgKind::None, "signoff              the client signs off"},
    {"room", Verb::Room, VerbSide::Client, ArgKind::Text, "room TITLE           a chat room titled TITLE opens"},
    {"noroom", Verb::NoRoom, VerbSide::Client, ArgKind::None, "noroom               the chat room closes"},
    {"owner", Verb::Owner, VerbSide::Client, ArgKind::OnOff, "owner on|off         the room owner's controls show or hide"},
    {"join", Verb::Join, VerbSide::Client, ArgKind::Text, "join NAME            NAME enters the room"},
    {"part", Verb::Part, VerbSide::Client, ArgKind::Text, "part NAME            NAME leaves the room"},
    {"banned", Verb::Banned, VerbSide::Client, ArgKind::Text, "banned NAME          NAME is added to the room's ejected list"},
    {"say", Verb::Say, VerbSide::Client, ArgKind::Say, "say NAME: TEXT       NAME says TEXT in the room"},
    {"line", Verb::Line, VerbSide::Client, ArgKind::OptionalText, "line TEXT            the transcript gets the line TEXT"},
    {"transcript-clear", Verb::TranscriptClear, VerbSide::Client, ArgKind::None, "transcript-clear     the client empties the transcript"},
    {"append", Verb::Append, VerbSide::Client, ArgKind::Text, "append TEXT          the transcript's last line grows by TEXT"},
    {"transcript-trim", Verb::TranscriptTrim, VerbSide::Client, ArgKind::Count, "transcript-trim N    the client removes the transcript's first N lines"},
    {"modal", Verb::Modal, VerbSide::Client, ArgKind::None, "modal                the client puts up its modal message"},
    {"msgbox", Verb::MsgBox, VerbSide::Client, ArgKind::None, "msgbox               the client puts up an \"America Online\" box"},
    {"imwindow", Verb::ImWindow, VerbSide::Client, ArgKind::None, "imwindow             an instant-message window opens"},
    {"set enter-delay", Verb::SetEnterDelay, VerbSide::Client, ArgKind::Seconds, "set enter-delay S    a private-room link enters after S seconds"},
    {"set enter-owner", Verb::SetEnterOwner, VerbSide::Client, ArgKind::OnOff, "set enter-owner on|off  owner controls in rooms entered by link"},
    {"set enter", Verb::SetEnter, VerbSide::Client, ArgKind::OnOff, "set enter on|off     whether private-room links enter a room"},
    {"set im-reply", Verb::SetImReply, VerbSide::Client, ArgKind::OnOff, "set im-reply ok|error  instant messages go out or fail"},
    {"set echo-delay", Verb::SetEchoDelay, VerbSide::Client, ArgKind::Seconds, "set echo-delay S     a sent line shows after S seconds"},
    {"set transcript-cap", Verb::SetTranscriptCap, VerbSide::Client, ArgKind::Count, "set transcript-cap B  the client keeps at most B bytes of transcript"},
    {"set send-limit", Verb::SetSendLimit, VerbSide::Client, ArgKind::Limit, "set send-limit L/S|off  more than L of the user's lines in S seconds lose the room"},
    {"wave", Verb::Wave, VerbSide::Client, ArgKind::Wave, "wave K S PREFIX: TEXT  K members PREFIX01… join over S seconds, each saying TEXT"},
    {"file", Verb::File, VerbSide::Folder, ArgKind::FileName, "file NAME … end      writes the lines between to NAME"},
    {"prompt", Verb::Prompt, VerbSide::Program, ArgKind::OptionalText, "prompt TEXT          the next handle prompt is answered TEXT"},
    {"prompt-dismiss", Verb::PromptDismiss, VerbSide::Program, ArgKind::None, "prompt-dismiss       the next handle prompt is dismissed"},
    {"start", Verb::Start, VerbSide::Program, ArgKind::None, "start                the program starts"},
    {"restart", Verb::Restart, VerbSide::Program, ArgKind::None, "restart              the program ends and starts again"},
    {"wait", Verb::Wait, VerbSide::Clock, ArgKind::Seconds, "wait S               time runs for S seconds"},
    {"click", Verb::Click, VerbSide::Program, ArgKind::Click, "click close|minimise  a click on the main window's x or -"},
    {"remove", Verb::Remove, VerbSide::Program, ArgKind::Remove, "remove LIST N        removes entry N of operators|immune|aeject|aignore"},
    {"dump", Verb::Dump, VerbSide::Folder, ArgKind::FileName, "dump NAME            writes the file NAME into the log"},
    {"state", Verb::State, VerbSide::Program, ArgKind::None, "state                writes the bot's state into the log"},
}};

bool ParseSeconds(std::string_view s, double& out) {
  // Plain decimals only: digits, optionally a point and more digits.
  if (s.empty()) return false;
  std::size_t digits = 0, point = 0;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      ++point;
    } else {
      return false;
    }
  }
  if (digits == 0 || point > 1) return false;
  std::string copy(s);
  if (copy.front() == '.') copy.insert(copy.begin(), '0');
  try {
    out = std::stod(copy);
  } catch (...) {
    return false;
  }
  return out <= 1e9;
}

// A whole number of at least 0: digits only.
bool ParseCount(std::string_view s, int& out) {
  if (s.empty() || s.find_first_not_of("0123456789") != std::string_view::npos) return false;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size();
}

const CommandSyntax* FindSyntax(std::string_view line, std::string_view& arg, bool& has_arg) {
  // Two-word commands ("set enter") are matched before one-word ones, and a
  // longer word before its prefix ("set enter-delay" before "set enter").
  const CommandSyntax* best = nullptr;
  for (const auto& syntax : kCommands) {
    if (!line.starts_with(syntax.word)) continue;
    const std::string_view rest = line.substr(syntax.word.size());
    if (!rest.empty() && rest.front() != ' ') continue;
    if (!best || syntax.word.size() > best->word.size()) best = &syntax;
  }
  if (best) {
    const std::string_view rest = line.substr(best->word.size());
    has_arg = !rest.empty();
    arg = has_arg ? rest.substr(1) : std::string_view();
  }
  return best;
}

bool Fail(ParseError& error, int line, std::string message) {
  error.line = line;
  error.message = std::move(message);
  return false;
}

// "LINES/SECONDS" of `set send-limit`, or "off" (no limit: 0 lines).
bool ParseLimit(std::string_view arg, ScriptCommand& cmd) {
  if (arg == "off") {
    cmd.number = 0;
    cmd.seconds = 0;
    return true;
  }
  const std::size_t slash = arg.find('/');
  if (slash == std::string_view::npos) return false;
  return ParseCount(arg.substr(0, slash), cmd.number) && cmd.number > 0 &&
         ParseSeconds(arg.substr(slash + 1), cmd.seconds) && cmd.seconds > 0;
}

// "K SECONDS PREFIX: TEXT" of `wave`: at least one member, a prefix of at
// least one character.
bool ParseWave(std::string_view arg, ScriptCommand& cmd) {
  const std::size_t first = arg.find(' ');
  if (first == std::string_view::npos) return false;
  const std::size_t second = arg.find(' ', first + 1);
  if (second == std::string_view::npos) return false;
  if (!ParseCount(arg.substr(0, first), cmd.number) || cmd.number < 1) return false;
  if (!ParseSeconds(arg.substr(first + 1, second - first - 1), cmd.seconds)) return false;
  const std::string_view rest = arg.substr(second + 1);
  const std::size_t sep = rest.find(": ");
  if (sep == std::string_view::npos || sep == 0) return false;
  cmd.name = std::string(rest.substr(0, sep));
  cmd.text = std::string(rest.substr(sep + 2));
  return true;
}

bool ParseArgument(const CommandSyntax& syntax, std::string_view arg, bool has_arg, ScriptCommand& cmd,
                   ParseError& error) {
  const int n = cmd.line;
  const std::string word(syntax.word);
  switch (syntax.kind) {
    case ArgKind::None:
      if (has_arg) return Fail(error, n, "'" + word + "' takes no argument");
      return true;
    case ArgKind::OptionalText:
      return true;
    case ArgKind::Text:
      if (arg.empty()) return Fail(error, n, "'" + word + "' needs an argument");
      return true;
    case ArgKind::FileName:
      if (arg.empty()) return Fail(error, n, "'" + word + "' needs a file name");
      if (!IsPlainFileName(arg)) return Fail(error, n, "'" + std::string(arg) + "' is not a file of the application folder");
      return true;
    case ArgKind::OnOff: {
      const bool im = word == "set im-reply";
      const std::string_view yes = im ? "ok" : "on";
      const std::string_view no = im ? "error" : "off";
      if (arg == yes || arg == no) {
        cmd.flag = arg == yes;
        return true;
      }
      return Fail(error, n, "'" + word + "' takes " + std::string(yes) + " or " + std::string(no));
    }
    case ArgKind::Seconds:
      if (arg.empty()) return Fail(error, n, "'" + word + "' needs a number of seconds");
      if (!ParseSeconds(arg, cmd.seconds)) return Fail(error, n, "'" + std::string(arg) + "' is not a number");
      return true;
    case ArgKind::Count:
      if (arg.empty()) return Fail(error, n, "'" + word + "' needs a number");
      if (!ParseCount(arg, cmd.number)) return Fail(error, n, "'" + std::string(arg) + "' is not a number");
      return true;
    case ArgKind::Say: {
      const std::size_t sep = arg.find(": ");
      if (sep == std::string_view::npos || sep == 0) return Fail(error, n, "'say' needs NAME: TEXT");
      cmd.name = std::string(arg.substr(0, sep));
      cmd.text = std::string(arg.substr(sep + 2));
      return true;
    }
    case ArgKind::Limit:
      if (ParseLimit(arg, cmd)) return true;
      return Fail(error, n, "'set send-limit' takes LINES/SECONDS or off");
    case ArgKind::Wave:
      if (ParseWave(arg, cmd)) return true;
      return Fail(error, n, "'wave' needs K SECONDS PREFIX: TEXT");
    case ArgKind::Click:
      if (arg == "close" || arg == "minimise") {
        cmd.click = arg == "close" ? ClickTarget::Close : ClickTarget::Minimise;
        return true;
      }
      return Fail(error, n, "'click' takes close or minimise");
    case ArgKind::Remove: {
      const std::size_t sp = arg.find(' ');
      const std::string_view list = arg.substr(0, sp);
      if (list != "operators" && list != "immune" && list != "aeject" && list != "aignore") {
        return Fail(error, n, "'remove' takes operators, immune, aeject or aignore");
      }
      const std::string_view num = sp == std::string_view::npos ? std::string_view() : arg.substr(sp + 1);
      int value = 0;
      const auto [ptr, ec] = std::from_chars(num.data(), num.data() + num.size(), value);
      if (num.empty() || ec != std::errc() || ptr != num.data() + num.size() || value < 1) {
        return Fail(error, n, "'" + std::string(num) + "' is not an entry number");
      }
      cmd.name = std::string(list);
      cmd.list = list == "operators" ? MenuList::Operators
                 : list == "immune"  ? MenuList::Immune
                 : list == "aeject"  ? MenuList::AutoEject
                                     : MenuList::AutoIgnore;
      cmd.number = value;
      return true;
    }
  }
  return true;
}

}  // namespace

VerbSide SideOf(Verb verb) {
  for (const auto& syntax : kCommands) {
    if (syntax.verb == verb) return syntax.side;
  }
  return VerbSide::Client;
}

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("/\\:") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::optional<ScriptCommand> ParseCommandLine(std::string_view line, int line_no, bool allow_wait,
                                              ParseError& error) {
  std::string_view arg;
  bool has_arg = false;
  const CommandSyntax* syntax = FindSyntax(line, arg, has_arg);
  std::string_view word = line.substr(0, line.find(' '));
  if (!syntax || (!allow_wait && syntax->verb == Verb::Wait)) {
    Fail(error, line_no, "unknown command '" + std::string(word) + "'");
    return std::nullopt;
  }
  ScriptCommand cmd;
  cmd.line = line_no;
  cmd.verb = syntax->verb;
  cmd.word = std::string(syntax->word);
  cmd.arg = std::string(arg);
  if (!ParseArgument(*syntax, arg, has_arg, cmd, error)) return std::nullopt;
  return cmd;
}

bool ScriptReader::ReadLine(std::string& line) {
  if (!std::getline(in_, line)) return false;
  ++line_no_;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool ScriptReader::Next(ScriptCommand& cmd, ParseError& error) {
  if (failed_) return false;
  std::string line;
  while (ReadLine(line)) {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    const int line_no = line_no_;
    auto parsed = ParseCommandLine(std::string_view(line).substr(first), line_no, true, error);
    if (!parsed) {
      failed_ = true;
      return false;
    }
    if (parsed->verb == Verb::File) {
      // The lines up to `end` are the file's, exactly as written.
      bool ended = false;
      while (ReadLine(line)) {
        if (line == "end") {
          ended = true;
          break;
        }
        parsed->file_lines.push_back(line);
      }
      if (!ended) {
        Fail(error, line_no, "'file' without 'end'");
        failed_ = true;
        return false;
      }
    }
    cmd = std::move(*parsed);
    return true;
  }
  return false;
}

std::optional<std::vector<ScriptCommand>> ParseScript(std::string_view text, ParseError& error) {
  std::istringstream in{std::string(text)};
  ScriptReader reader(in);
  std::vector<ScriptCommand> commands;
  ScriptCommand cmd;
  while (reader.Next(cmd, error)) commands.push_back(std::move(cmd));
  if (reader.failed()) return std::nullopt;
  return commands;
}

std::vector<WaveMember> WaveMembers(const ScriptCommand& wave) {
  std::vector<WaveMember> members;
  const int count = std::max(wave.number, 0);
  const std::size_t width = std::max<std::size_t>(2, std::to_string(count).size());
  for (int i = 0; i < count; ++i) {
    std::string number = std::to_string(i + 1);
    number.insert(0, width - number.size(), '0');
    members.push_back({wave.name + number, wave.seconds * i / count});
  }
  return members;
}

std::vector<std::string> CommandSummary() {
  std::vector<std::string> out;
  for (const auto& syntax : kCommands) out.emplace_back(syntax.help);
  return out;
}

}  // namespace vantors::sim
