#pragma once
// The scenario language: one command a line, parsed whole before anything is
// played, so a bad script plays nothing.
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantors::sim {

// What a command does: one verb for each row of the parser's table.
enum class Verb {
  // The client's world.
  SignOn, SignOff, Room, NoRoom, Owner, Join, Part, Banned, Say, Line, TranscriptClear, Append,
  TranscriptTrim, Modal, MsgBox, ImWindow, SetEnterDelay, SetEnterOwner, SetEnter, SetImReply, SetEchoDelay,
  SetTranscriptCap, SetSendLimit, Wave,
  // The application folder.
  File, Dump,
  // The program and the user at its windows.
  Prompt, PromptDismiss, Start, Restart, Click, Remove, State,
  // The clock.
  Wait,
};

// Who carries a verb out.
enum class VerbSide { Client, Folder, Program, Clock };
VerbSide SideOf(Verb verb);

// The two labels of the main window's title strip that `click` names.
enum class ClickTarget { Close, Minimise };
// The lists whose pop-up menu `remove` uses.
enum class MenuList { Operators, Immune, AutoEject, AutoIgnore };

struct ScriptCommand {
  int line = 0;                 // line number in the script, from 1
  Verb verb = Verb::Wait;
  std::string word;             // "join", "set enter-delay", "click", …
  std::string arg;              // the argument exactly as written
  double seconds = 0;           // wait, set enter-delay, set echo-delay; set send-limit, wave: the span
  bool flag = false;            // owner, set enter-owner, set enter, set im-reply (ok)
  int number = 0;               // remove: the entry, from 1; transcript-trim: lines; set transcript-cap: bytes;
                                // set send-limit: lines (0: off); wave: members
  std::string name;             // say: the sender; remove: the list as written; wave: the names' prefix
  std::string text;             // say, wave: the text
  ClickTarget click = ClickTarget::Close;  // click
  MenuList list = MenuList::Operators;     // remove
  std::vector<std::string> file_lines;     // file … end
};

struct ParseError {
  int line = 0;
  std::string message;
};

// The members of a `wave`, each with the seconds after the command at which
// he joins and says the wave's text: PREFIX01, PREFIX02, … (as many digits
// as the count needs, two at least), evenly over the span, the first at once.
struct WaveMember {
  std::string name;
  double after = 0;
};
std::vector<WaveMember> WaveMembers(const ScriptCommand& wave);

// Parses a whole script. On error, `error` says where and what.
std::optional<std::vector<ScriptCommand>> ParseScript(std::string_view text, ParseError& error);

// Reads a script from a stream one command at a time, so that a long script
// is never held whole: the runner reads it once to check it and once more to
// play it.
class ScriptReader {
 public:
  explicit ScriptReader(std::istream& in) : in_(in) {}
  // The next command into `cmd`; false at the end of the script or on a bad
  // line (then `failed()` holds and `error` says where and what).
  bool Next(ScriptCommand& cmd, ParseError& error);
  bool failed() const { return failed_; }

 private:
  bool ReadLine(std::string& line);

  std::istream& in_;
  int line_no_ = 0;
  bool failed_ = false;
};

// Parses one command line (no `file` block). Used by the interactive room,
// which has no `wait` either; `allow_wait` says whether it is accepted.
std::optional<ScriptCommand> ParseCommandLine(std::string_view line, int line_no, bool allow_wait,
                                              ParseError& error);

// One line per command word, for the interactive room's help.
std::vector<std::string> CommandSummary();

// Whether `name` is a plain file name of the application folder (no folder
// part, not "." or "..").
bool IsPlainFileName(std::string_view name);

}  // namespace vantors::sim
