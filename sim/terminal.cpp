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
}

void Terminal::LeaveRawMode() {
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

std::string Terminal::Draw() {
  if (!raw_ || ended_ || (prompt_.empty() && editor_.buffer().empty())) return {};
  drawn_ = true;
  drawn_columns_ = TextColumns(prompt_) + TextColumns(editor_.buffer());
  std::string out = setup_.colour && !prompt_.empty() ? AnsiDim(prompt_) : prompt_;
  return out + editor_.buffer();
}

std::string Terminal::Erase() {
  if (!drawn_) return {};
  drawn_ = false;
  // The cursor stands after the prompt and the typed text, which may have
  // wrapped onto further rows.
  winsize ws{};
  std::size_t width = 80;
  if (ioctl(out_fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0) width = ws.ws_col;
  const std::size_t rows_above = drawn_columns_ > 0 ? (drawn_columns_ - 1) / width : 0;
  std::string out;
  if (rows_above > 0) out += "\x1b[" + std::to_string(rows_above) + "A";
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
    lines_.push_back(std::move(line));
    start = nl + 1;
  }
  partial_.erase(0, start);
}

void Terminal::FeedEditor(const char* data, std::size_t size) {
  bool changed = false;
  for (std::size_t i = 0; i < size; ++i) {
    if (ended_) {
      // Only a Ctrl-C is heard once the input has ended.
      if (data[i] == 0x03) Interrupt();
      continue;
    }
    switch (editor_.Feed(data[i])) {
      case LineEditor::Event::None: break;
      case LineEditor::Event::Changed: changed = true; break;
      case LineEditor::Event::Line:
        lines_.push_back(editor_.TakeLine());
        changed = true;
        break;
      case LineEditor::Event::End: EndInput(); break;
      case LineEditor::Event::Interrupt: Interrupt(); break;
    }
  }
  // A finished line leaves the input line; what it does is printed above.
  if (changed && !ended_) {
    std::string out = Erase();
    out += Draw();
    Write(out);
  }
}

void Terminal::Interrupt() {
  if (interrupted_) {
    // A second interrupt ends the program at once.
    if (raw_) LeaveRawMode();
    std::_Exit(130);
  }
  interrupted_ = true;
  EndInput();
}

void Terminal::EndInput() {
  if (ended_) return;
  // A last line without its newline still counts.
  if (!partial_.empty()) lines_.push_back(std::move(partial_));
  partial_.clear();
  Write(Erase());
  ended_ = true;
}

std::optional<std::string> Terminal::TakeLine() {
  if (lines_.empty()) return std::nullopt;
  std::string line = std::move(lines_.front());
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
