// standin-client: plays a scenario in real time as the chat client and the
// world around the bot.
//
//   standin-client --script FILE|- --log FILE [--dir FOLDER]
//                  [--bot "PROGRAM" --bot-log FILE]
//
// The client's commands of the scenario (signon, room, join, say, modal, set
// …) build and change the client's windows; file and dump act on the
// application folder; the bot's commands (start, restart, click, remove,
// state, prompt) go to the headless bot, which the stand-in launches first
// and hands the common start of the clock. What the client saw the bot do is
// written to the log in the scenario log's form.
//
// Lines "#! WORD ARGUMENT" are comments to the simulator and commands to the
// stand-in, for the faults the scenario language has no words for:
//   #! op OPERATION [ARGUMENT]   the bot carries out one port operation and logs it
//   #! type TEXT                 the user types TEXT into the room's input box
//   #! input                     logs "input: TEXT", what the input box holds
//   #! hang SECONDS              the client stops answering for SECONDS
//   #! badentry KIND             a people-list entry whose records cannot be read whole
//                                (unreadable, badlink, shortentry, shortname, zero)
//   #! bigtranscript BYTES       the transcript grows to BYTES with filler lines
//   #! vanish / #! reappear      every client window goes / the frame comes back
//   #! vanish-on icon|itemdata N the client vanishes when icon N is clicked, or
//                                when the item data of entry N is asked for
//   #! msgbox-stuck              a message box whose button does nothing
//   #! im-reply silent           the send window stays open after its send icon
//   #! stats-reset / #! stats LABEL   counts of the bot's messages to the client
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

#include "base/codepage.h"
#include "base/event_loop.h"
#include "sim/scenario/script.h"
#include "tools/standin-client/e2e_protocol.h"
#include "tools/standin-client/standin_client.h"

namespace {

namespace e2e = vantors::win32::e2e;
using vantors::sim::ScriptCommand;

struct Step {
  int line = 0;
  vantors::Micros at = 0;
  bool extension = false;
  ScriptCommand cmd;
  std::string ext;  // "WORD ARGUMENT"
};


const char* const kExtensions[] = {"op",       "type",   "input",  "hang",       "badentry",    "bigtranscript",
                                   "vanish",   "reappear", "vanish-on", "msgbox-stuck", "im-reply", "stats-reset",
                                   "stats"};

bool KnownExtension(const std::string& word) {
  for (const char* known : kExtensions) {
    if (word == known) return true;
  }
  return false;
}

std::string WordOf(const std::string& line) { return line.substr(0, line.find(' ')); }
std::string ArgOf(const std::string& line) {
  const std::size_t sp = line.find(' ');
  return sp == std::string::npos ? std::string() : line.substr(sp + 1);
}

// The script's commands and its "#!" lines, in the order of the script, each
// with the time it is due.
bool LoadScript(const std::string& path, std::vector<Step>& steps, vantors::Micros& end) {
  std::stringstream text;
  if (path == "-") {
    text << std::cin.rdbuf();
  } else {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      std::cerr << path << ":0: cannot read the script\n";
      return false;
    }
    text << in.rdbuf();
  }
  const std::string all = text.str();
  vantors::sim::ParseError error;
  auto commands = vantors::sim::ParseScript(all, error);
  if (!commands) {
    std::cerr << path << ":" << error.line << ": " << error.message << "\n";
    return false;
  }
  // Lines inside a file block are the file's, never commands.
  std::vector<std::pair<int, int>> blocks;
  for (const auto& cmd : *commands) {
    if (cmd.word == "file") blocks.emplace_back(cmd.line, cmd.line + static_cast<int>(cmd.file_lines.size()) + 1);
  }
  std::map<int, Step> ordered;
  for (auto& cmd : *commands) {
    Step step;
    step.line = cmd.line;
    step.cmd = std::move(cmd);
    ordered[step.line] = std::move(step);
  }
  std::istringstream lines(all);
  std::string line;
  for (int n = 1; std::getline(lines, line); ++n) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line.compare(first, 2, "#!") != 0) continue;
    bool in_block = false;
    for (const auto& [from, to] : blocks) in_block = in_block || (n > from && n <= to);
    if (in_block) continue;
    std::string ext = line.substr(first + 2);
    ext.erase(0, ext.find_first_not_of(' '));
    if (!KnownExtension(WordOf(ext))) {
      std::cerr << path << ":" << n << ": unknown stand-in command '" << WordOf(ext) << "'\n";
      return false;
    }
    Step step;
    step.line = n;
    step.extension = true;
    step.ext = ext;
    ordered[n] = std::move(step);
  }
  vantors::Micros now = 0;
  for (auto& [n, step] : ordered) {
    step.at = now;
    if (!step.extension && step.cmd.word == "wait") {
      now += vantors::SecondsToMicros(step.cmd.seconds);
      continue;
    }
    steps.push_back(std::move(step));
  }
  end = now;
  return true;
}

std::string WindowsPath(std::string path) {
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

class Player {
 public:
  Player(e2e::EventLog& log, std::string dir) : log_(log), dir_(std::move(dir)) {}

  void SetClient(standin::Client* client) { client_ = client; }
  void SetControl(HWND control) { control_ = control; }
  void SetEpoch(std::int64_t epoch) { epoch_ = epoch; }

  void Schedule(double seconds, std::function<void()> fn) {
    reactions_.emplace(Now() + vantors::SecondsToMicros(seconds), std::move(fn));
  }

  vantors::Micros Now() const { return e2e::MicrosSince(epoch_); }

  // Handles the client's messages and its own reactions until `deadline`.
  void PumpUntil(vantors::Micros deadline) {
    for (;;) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
      const vantors::Micros now = Now();
      if (!reactions_.empty() && reactions_.begin()->first <= now) {
        auto fn = std::move(reactions_.begin()->second);
        reactions_.erase(reactions_.begin());
        fn();
        continue;
      }
      if (now >= deadline) return;
      vantors::Micros next = deadline;
      if (!reactions_.empty()) next = std::min(next, reactions_.begin()->first);
      const DWORD wait = static_cast<DWORD>((next - now + 999) / 1000);
      MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
  }

  void Play(const Step& step) {
    if (!step.extension) {
      Command(step.cmd);
      return;
    }
    try {
      Extension(step.ext);
    } catch (const std::exception&) {
      // A number that is not one: said in the log, which then fails the run.
      log_.Write("standin: cannot carry out '" + step.ext + "'");
    }
  }

  // Hands a command to the bot and waits until it has run it, or has come to
  // a pause or a wait in it, as the simulator plays a command of the bot's.
  void ToBot(const std::string& line) {
    if (!control_) return;
    if (!e2e::SendCommand(control_, line)) {
      log_.Write("standin: the bot did not take '" + line + "'");
      return;
    }
    if (line == "quit") return;
    const WPARAM id = ++sync_sent_;
    e2e::SendCommand(control_, "sync " + std::to_string(id) + " " +
                                   std::to_string(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(player_window_))));
    const vantors::Micros give_up = Now() + 15'000'000;
    while (synced_ != id && Now() < give_up) PumpUntil(Now() + 1000);
    if (synced_ != id) log_.Write("standin: the bot did not settle after '" + line + "'");
  }

  void SetPlayerWindow(HWND window) { player_window_ = window; }
  void Synced(WPARAM id) { synced_ = id; }

 private:
  void Command(const ScriptCommand& cmd) {
    const std::string& w = cmd.word;
    const std::string& a = cmd.arg;
    standin::Client& c = *client_;
    standin::Settings& settings = c.settings();
    if (w == "signon") c.SignOn(a);
    else if (w == "signoff") c.SignOff();
    else if (w == "room") c.OpenRoom(a);
    else if (w == "noroom") c.CloseRoom();
    else if (w == "owner") c.SetOwner(cmd.flag);
    else if (w == "join") c.Join(a);
    else if (w == "part") c.Part(a);
    else if (w == "banned") c.Banned(a);
    else if (w == "say") c.AddTranscriptLine(cmd.name + ":  " + cmd.text);
    else if (w == "line") c.AddTranscriptLine(a);
    else if (w == "transcript-clear") c.ClientClearsTranscript();
    else if (w == "modal") c.PutUpModal();
    else if (w == "msgbox") c.PutUpMessageBox();
    else if (w == "imwindow") c.OpenImWindow();
    else if (w == "set enter-delay") settings.enter_delay = cmd.seconds;
    else if (w == "set enter-owner") settings.enter_owner = cmd.flag;
    else if (w == "set enter") settings.enter = cmd.flag;
    else if (w == "set im-reply") settings.im_reply = cmd.flag ? standin::Settings::ImReply::Ok : standin::Settings::ImReply::Error;
    else if (w == "set echo-delay") settings.echo_delay = cmd.seconds;
    else if (w == "file") WriteFile(cmd);
    else if (w == "dump") DumpFile(a);
    else if (w == "prompt" || w == "click" || w == "remove") ToBot(w + " " + a);
    else if (w == "prompt-dismiss" || w == "start" || w == "restart" || w == "state") ToBot(w);
  }

  void Extension(const std::string& line) {
    const std::string word = WordOf(line);
    const std::string arg = ArgOf(line);
    standin::Client& c = *client_;
    if (word == "op") ToBot(line);
    else if (word == "type") c.TypeIntoInput(arg);
    else if (word == "input") log_.Write("input: " + c.InputText());
    else if (word == "hang") Sleep(static_cast<DWORD>(std::stod(arg) * 1000));
    else if (word == "badentry") {
      using standin::BadEntry;
      const BadEntry kind = arg == "unreadable"   ? BadEntry::Unreadable
                            : arg == "badlink"    ? BadEntry::BadLink
                            : arg == "shortentry" ? BadEntry::ShortEntry
                            : arg == "shortname"  ? BadEntry::ShortName
                                                  : BadEntry::Zero;
      c.JoinBadEntry(kind);
    } else if (word == "bigtranscript") c.FillTranscript(static_cast<std::size_t>(std::stoull(arg)));
    else if (word == "vanish") c.Vanish();
    else if (word == "reappear") c.Reappear();
    else if (word == "vanish-on") c.VanishOn(WordOf(arg), std::stoi(ArgOf(arg)));
    else if (word == "msgbox-stuck") c.PutUpMessageBox(true);
    else if (word == "im-reply") c.settings().im_reply = standin::Settings::ImReply::Silent;
    else if (word == "stats-reset") c.stats() = standin::Stats{};
    else if (word == "stats") {
      const standin::Stats& s = c.stats();
      std::string line_out = "stats: " + arg + " messages=" + std::to_string(s.messages) +
                             " text-reads=" + std::to_string(s.text_reads) + " bytes=" + std::to_string(s.bytes) +
                             " transcript-reads=" + std::to_string(s.transcript_reads);
      for (const auto& [message, count] : s.by_message) {
        char name[16];
        std::snprintf(name, sizeof name, " 0x%04X=", message);
        line_out += name + std::to_string(count);
      }
      log_.Write(line_out);
    }
  }

  void WriteFile(const ScriptCommand& cmd) {
    std::ofstream out(dir_ + "/" + cmd.arg, std::ios::binary | std::ios::trunc);
    for (const auto& line : cmd.file_lines) out << vantors::Utf8ToCp1252(line) << "\r\n";
  }

  void DumpFile(const std::string& name) {
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    if (!in) {
      log_.Write("file: " + name + ": (missing)");
      return;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string content = buffer.str();
    if (content.empty()) {
      log_.Write("file: " + name + ": (empty)");
      return;
    }
    std::size_t pos = 0;
    while (pos < content.size()) {
      std::size_t end = content.find('\n', pos);
      if (end == std::string::npos) end = content.size();
      std::string line = vantors::Cp1252ToUtf8(content.substr(pos, end - pos));
      if (!line.empty() && line.back() == '\r') line.pop_back();
      log_.Write("file: " + name + ": " + line);
      pos = end + 1;
    }
  }

  e2e::EventLog& log_;
  std::string dir_;
  standin::Client* client_ = nullptr;
  HWND control_ = nullptr;
  HWND player_window_ = nullptr;
  WPARAM sync_sent_ = 0;
  WPARAM synced_ = 0;
  std::int64_t epoch_ = e2e::CounterNow();
  std::multimap<vantors::Micros, std::function<void()>> reactions_;
};

Player* g_player = nullptr;

LRESULT CALLBACK PlayerProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == e2e::kSyncedMessage && g_player) {
    g_player->Synced(wparam);
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

HWND CreatePlayerWindow() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = PlayerProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = e2e::kPlayerClass;
  RegisterClassA(&wc);
  return CreateWindowExA(0, e2e::kPlayerClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
}

int Usage() {
  std::cerr << "usage: standin-client --script FILE|- --log FILE [--dir FOLDER] [--bot \"PROGRAM\" --bot-log FILE]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string script, log_path, dir = ".", bot, bot_log;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage();
    const std::string value = argv[++i];
    if (arg == "--script") script = value;
    else if (arg == "--log") log_path = value;
    else if (arg == "--dir") dir = value;
    else if (arg == "--bot") bot = value;
    else if (arg == "--bot-log") bot_log = value;
    else return Usage();
  }
  if (script.empty() || log_path.empty()) return Usage();
  std::vector<Step> steps;
  vantors::Micros end = 0;
  if (!LoadScript(script, steps, end)) return 2;

  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  timeBeginPeriod(1);
  e2e::EventLog log(log_path, "wb");
  Player player(log, dir);
  standin::Client client(
      GetModuleHandleA(nullptr), [&log](const std::string& event) { log.Write(event); },
      [&player](double seconds, std::function<void()> fn) { player.Schedule(seconds, std::move(fn)); });
  player.SetClient(&client);
  g_player = &player;
  player.SetPlayerWindow(CreatePlayerWindow());

  // The bot first: its control window says it is ready to be played with.
  PROCESS_INFORMATION process{};
  if (!bot.empty()) {
    const std::string name = "vantors-e2e-" + std::to_string(GetCurrentProcessId());
    std::string command = "\"" + bot + "\" --dir \"" + WindowsPath(dir) + "\" --log \"" + WindowsPath(bot_log) +
                          "\" --control " + name;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
      std::cerr << "standin: cannot start the bot (" << GetLastError() << "): " << command << "\n";
      return 1;
    }
    HWND control = nullptr;
    const vantors::Micros give_up = player.Now() + 60'000'000;
    while (!control && player.Now() < give_up) {
      player.PumpUntil(player.Now() + 50'000);
      control = FindWindowExA(HWND_MESSAGE, nullptr, e2e::kControlClass, name.c_str());
      if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) break;
    }
    if (!control) {
      std::cerr << "standin: the bot did not come up\n";
      TerminateProcess(process.hProcess, 1);
      return 1;
    }
    player.SetControl(control);
    const std::int64_t epoch = e2e::CounterNow();
    player.SetEpoch(epoch);
    log.SetEpoch(epoch);
    e2e::SendCommand(control, "epoch " + std::to_string(epoch));
  } else {
    const std::int64_t epoch = e2e::CounterNow();
    player.SetEpoch(epoch);
    log.SetEpoch(epoch);
  }

  for (const Step& step : steps) {
    player.PumpUntil(step.at);
    player.Play(step);
  }
  player.PumpUntil(end);

  // The end of the script cuts the bot off, whatever it is doing.
  int status = 0;
  if (process.hProcess) {
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) {
      log.Write("standin: the bot was gone before the end");
      status = 1;
    } else {
      player.ToBot("quit");
      const vantors::Micros give_up = player.Now() + 15'000'000;
      while (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT && player.Now() < give_up) {
        player.PumpUntil(player.Now() + 20'000);
      }
      if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
        log.Write("standin: the bot did not end");
        TerminateProcess(process.hProcess, 1);
        status = 1;
      }
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  return status;
}
