#include "sim/terminal.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <sys/ioctl.h>
#include <unistd.h>

namespace vantors::sim {

namespace {

// The keyboard's mode before raw mode, for the signal handlers that end the
// program while the keyboard is raw.
termios g_saved_mode{};
volatile sig_atomic_t g_raw_fd = -1;
struct sigaction g_saved_term {};
struct sigaction g_saved_hup {};

void RestoreAndDie(int sig) {
  if (g_raw_fd >= 0) tcsetattr(g_raw_fd, TCSANOW, &g_saved_mode);
  signal(sig, SIG_DFL);
  raise(sig);
}

bool IsDumb(const char* term) { return term == nullptr || *term == '\0' || std::strcmp(term, "dumb") == 0; }

}  // namespace

TerminalSetup DetectTerminal(int in_fd, int out_fd, bool no_colour) {
  TerminalSetup setup;
  const char* term = std::getenv("TERM");
  const bool out_tty = isatty(out_fd) == 1 && !IsDumb(term);
  const char* no_color_env = std::getenv("NO_COLOR");
  const bool colour_refused = no_colour || (no_color_env != nullptr && *no_color_env != '\0');
  setup.colour = out_tty && !colour_refused;
  setup.editing = out_tty && isatty(in_fd) == 1;
  setup.input_visible = !setup.editing && isatty(in_fd) == 1;
  const char* colorterm = std::getenv("COLORTERM");
  setup.palette.colours_256 =
      (term != nullptr && std::strstr(term, "256") != nullptr) || (colorterm != nullptr && *colorterm != '\0');
  return setup;
}

Terminal::Terminal(int in_fd, int out_fd, TerminalSetup setup) : in_fd_(in_fd), out_fd_(out_fd), setup_(setup) {
  if (setup_.editing) EnterRawMode();
}

Terminal::~Terminal() {
  if (raw_) {
    Write(Erase());
    LeaveRawMode();
  }
}

void Terminal::EnterRawMode() {
  if (tcgetattr(in_fd_, &saved_) != 0) {
    setup_.editing = false;
    setup_.input_visible = true;
    return;
  }
  termios raw = saved_;
  // No line discipline, no echo, no signal keys (Ctrl-C and Ctrl-D are read
  // as keys), no flow control; output processing stays on (LF is CR LF).
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  g_saved_mode = saved_;
  g_raw_fd = in_fd_;
  struct sigaction action {};
  action.sa_handler = RestoreAndDie;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, &g_saved_term);
  sigaction(SIGHUP, &action, &g_saved_hup);
  if (tcsetattr(in_fd_, TCSANOW, &raw) != 0) {
    LeaveRawMode();
    setup_.editing = false;
    setup_.input_visible = true;
    return;
  }
  raw_ = true;
  // The terminal brackets what is pasted, so a paste is told from typing.
  Write("\x1b[?2004h");
}

void Terminal::LeaveRawMode() {
  Write("\x1b[?2004l");
  tcsetattr(in_fd_, TCSANOW, &saved_);
  g_raw_fd = -1;
  sigaction(SIGTERM, &g_saved_term, nullptr);
  sigaction(SIGHUP, &g_saved_hup, nullptr);
  raw_ = false;
}

void Terminal::SetPrompt(std::string prompt) {
  std::string out = Erase();
  prompt_ = std::move(prompt);
  out += Draw();
  Write(out);
}

void Terminal::Print(std::string_view line) {
  std::string out = Erase();
  out += line;
  out += '\n';
  out += Draw();
  Write(out);
}

std::size_t Terminal::Width() const {
  winsize ws{};
  if (ioctl(out_fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0) return ws.ws_col;
  return 80;
}

std::string Terminal::Draw() {
  if (!raw_ || ended_ || (prompt_.empty() && editor_.buffer().empty())) return {};
  drawn_ = true;
  const std::string& typed = editor_.buffer();
  std::string out = setup_.colour && !prompt_.empty() ? AnsiDim(prompt_) : prompt_;
  out += typed;
  // After the text the cursor stands at its end, on the last column of a
  // full row when the text fills it (the terminal wraps only on the next
  // character). From there it is moved back to the editor's cursor.
  const std::size_t width = Width();
  const std::size_t prompt_columns = TextColumns(prompt_);
  const std::size_t end = prompt_columns + TextColumns(typed);
  const std::size_t at = prompt_columns + TextColumns(typed.substr(0, editor_.cursor()));
  const std::size_t end_row = end > 0 ? (end - 1) / width : 0;
  if (at == end) {
    drawn_cursor_row_ = end_row;
    return out;
  }
  const std::size_t row = at / width;
  const std::size_t column = at % width;
  if (end_row > row) out += "\x1b[" + std::to_string(end_row - row) + "A";
  out += '\r';
  if (column > 0) out += "\x1b[" + std::to_string(column) + "C";
  drawn_cursor_row_ = row;
  return out;
}

std::string Terminal::Erase() {
  if (!drawn_) return {};
  drawn_ = false;
  // The input line may have wrapped onto further rows; it starts on the
  // row of the cursor less the rows above it.
  std::string out;
  if (drawn_cursor_row_ > 0) out += "\x1b[" + std::to_string(drawn_cursor_row_) + "A";
  out += "\r\x1b[J";
  return out;
}

int Terminal::fd() const {
  if (at_eof_) return -1;
  // The raw keyboard is still read after Ctrl-D, so that Ctrl-C can end a
  // program that does not finish.
  if (ended_ && !raw_) return -1;
  return in_fd_;
}

void Terminal::ReadReady() {
  char buffer[4096];
  const ssize_t n = read(in_fd_, buffer, sizeof buffer);
  if (n < 0) {
    if (errno == EINTR || errno == EAGAIN) return;
    at_eof_ = true;
    EndInput();
    return;
  }
  if (n == 0) {
    at_eof_ = true;
    EndInput();
    return;
  }
  if (raw_) {
    FeedEditor(buffer, static_cast<std::size_t>(n));
  } else {
    FeedLines(buffer, static_cast<std::size_t>(n));
  }
}

void Terminal::FeedLines(const char* data, std::size_t size) {
  if (ended_) return;
  partial_.append(data, size);
  std::size_t start = 0;
  for (;;) {
    const std::size_t nl = partial_.find('\n', start);
    if (nl == std::string::npos) break;
    std::string line = partial_.substr(start, nl - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines_.push_back(InputLine{std::move(line), false});
    start = nl + 1;
  }
  partial_.erase(0, start);
}

void Terminal::FeedEditor(const char* data, std::size_t size) {
  bool changed = false;
  // Several lines in one read are a paste, even one the terminal did not
  // bracket: they are paced like a pipe's.
  const std::size_t first_new = lines_.size();
  std::size_t enters = 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (ended_) {
      // Only a Ctrl-C is heard once the input has ended.
      if (data[i] == 0x03) Interrupt();
      continue;
    }
    const bool pasting = editor_.pasting();
    switch (editor_.Feed(data[i])) {
      case LineEditor::Event::None: break;
      case LineEditor::Event::Changed: changed = true; break;
      case LineEditor::Event::Line:
        lines_.push_back(InputLine{editor_.TakeLine(), !pasting});
        ++enters;
        changed = true;
        break;
      case LineEditor::Event::End: EndInput(); break;
      case LineEditor::Event::Interrupt: Interrupt(); break;
      case LineEditor::Event::Redraw:
        // The screen cleared, the input line drawn again at the top.
        drawn_ = false;
        Write("\x1b[H\x1b[2J");
        changed = true;
        break;
      case LineEditor::Event::Suspend: Suspend(); break;
    }
  }
  if (enters > 1) {
    for (std::size_t i = first_new; i < lines_.size(); ++i) lines_[i].typed = false;
  }
  // A finished line leaves the input line; what it does is printed above.
  if (changed && !ended_) {
    std::string out = Erase();
    out += Draw();
    Write(out);
  }
}

void Terminal::Suspend() {
  if (!raw_) return;
  Write(Erase());
  LeaveRawMode();
  // The default action of SIGTSTP stops the process here; raise() returns
  // when the shell continues it (fg).
  raise(SIGTSTP);
  EnterRawMode();
  Write(Draw());
}

void Terminal::Interrupt() {
  if (interrupted_) {
    // A second interrupt ends the program at once.
    if (raw_) LeaveRawMode();
    std::_Exit(130);
  }
  interrupted_ = true;
  // Lines still waiting their turn are not said: the program ends.
  lines_.clear();
  EndInput();
}

void Terminal::EndInput() {
  if (ended_) return;
  // A last line without its newline still counts.
  if (!partial_.empty()) lines_.push_back(InputLine{std::move(partial_), false});
  partial_.clear();
  Write(Erase());
  ended_ = true;
}

std::optional<InputLine> Terminal::TakeLine() {
  if (lines_.empty()) return std::nullopt;
  InputLine line = std::move(lines_.front());
  lines_.pop_front();
  return line;
}

void Terminal::Write(std::string_view data) {
  if (output_broken_) return;
  while (!data.empty()) {
    const ssize_t n = write(out_fd_, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      output_broken_ = true;  // a closed pipe: the room goes on unseen
      return;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace vantors::sim
