#pragma once
// The scenario language: one command a line, parsed whole before anything is
// played, so a bad script plays nothing.
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantors::sim {

struct ScriptCommand {
  int line = 0;                 // line number in the script, from 1
  std::string word;             // "join", "set enter-delay", "click", …
  std::string arg;              // the argument exactly as written
  double seconds = 0;           // wait, set enter-delay, set echo-delay
  bool flag = false;            // owner, set enter-owner, set enter, set im-reply (ok)
  int number = 0;               // remove: the entry, from 1
  std::string name;             // say: the sender; remove: the list
  std::string text;             // say: the text
  std::vector<std::string> file_lines;  // file … end
};

struct ParseError {
  int line = 0;
  std::string message;
};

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
