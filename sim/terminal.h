#pragma once
// Standard input and output of the interactive room. When both are a
// terminal, the keyboard is read in raw mode through a LineEditor and every
// printed line is put above the line being typed, which is drawn again
// below it. Otherwise input is read line by line and output is plain lines.
// Output is written straight to the descriptor, unbuffered, a line at once.
//
// Only a line typed at the keyboard is marked typed: a line of a pipe, and
// the lines of a paste (a bracketed paste, or several lines in one read),
// are paced by the loop.
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include <termios.h>

#include "sim/markup_render.h"
#include "sim/realtime_backend.h"
#include "sim/terminal_editor.h"

namespace vantors::sim {

struct TerminalSetup {
  bool colour = false;   // SGR styles in the output
  bool editing = false;  // raw keyboard and an input line of our own
  bool input_visible = false;  // a terminal in line mode shows what is typed
  TerminalPalette palette;
};

// What the environment allows: styles only when the output is a terminal
// that is not "dumb", NO_COLOR is unset or empty and `no_colour` is false;
// editing only when input and output are both such a terminal.
TerminalSetup DetectTerminal(int in_fd, int out_fd, bool no_colour);

class Terminal : public LineInput {
 public:
  Terminal(int in_fd, int out_fd, TerminalSetup setup);
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  bool colour() const { return setup_.colour; }
  bool editing() const { return setup_.editing; }
  bool input_visible() const { return setup_.input_visible; }
  const TerminalPalette& palette() const { return setup_.palette; }

  // The text before the input line ("Owner> ").
  void SetPrompt(std::string prompt);
  // Prints one line (styled already when colour() holds).
  void Print(std::string_view line);

  // LineInput
  int fd() const override;
  void ReadReady() override;
  void Interrupt() override;
  const InputLine* PeekLine() const override { return lines_.empty() ? nullptr : &lines_.front(); }
  std::optional<InputLine> TakeLine() override;
  bool Ended() const override { return ended_ && lines_.empty(); }

 private:
  void EnterRawMode();
  void LeaveRawMode();
  // Ctrl-Z: the keyboard back in line mode, the program stopped as a job
  // of the shell; raw mode again when it is continued.
  void Suspend();
  void EndInput();
  void FeedEditor(const char* data, std::size_t size);
  void FeedLines(const char* data, std::size_t size);
  // The input line (prompt and typed text): what erases it from the screen,
  // what draws it again.
  std::string Erase();
  std::string Draw();
  std::size_t Width() const;
  void Write(std::string_view data);

  int in_fd_;
  int out_fd_;
  TerminalSetup setup_;
  bool raw_ = false;
  termios saved_{};
  bool at_eof_ = false;   // the descriptor gave end of file
  bool ended_ = false;    // no more lines will come
  bool interrupted_ = false;
  bool output_broken_ = false;
  std::string partial_;   // bytes of a line without its newline yet
  std::deque<InputLine> lines_;
  LineEditor editor_;
  std::string prompt_;
  bool drawn_ = false;              // the input line is on the screen
  std::size_t drawn_cursor_row_ = 0;  // the cursor's row in it, from its first
};

}  // namespace vantors::sim
