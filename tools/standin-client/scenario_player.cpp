#include "tools/standin-client/scenario_player.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "scenario/app_folder.h"

namespace standin {

namespace {

namespace e2e = vantors::win32::e2e;
using vantors::sim::ScriptCommand;
using vantors::sim::Verb;
using vantors::sim::VerbSide;

// The player whose window hears the bot's answers.
Player* g_player = nullptr;

const char* const kExtensions[] = {"op",           "type",         "input",        "hang",      "badentry",
                                   "bigtranscript", "growtranscript", "vanish",     "reappear",  "vanish-on",
                                   "msgbox-stuck", "im-reply",     "stats-reset",  "stats",     "raw"};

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

}  // namespace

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
    if (cmd.verb == Verb::File) blocks.emplace_back(cmd.line, cmd.line + static_cast<int>(cmd.file_lines.size()) + 1);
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
    if (!step.extension && step.cmd.verb == Verb::Wait) {
      now += vantors::SecondsToMicros(step.cmd.seconds);
      continue;
    }
    steps.push_back(std::move(step));
  }
  end = now;
  return true;
}

bool Player::CreateWindowForAnswers() {
  g_player = this;
  WNDCLASSA wc{};
  wc.lpfnWndProc = &Player::AnswerProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = e2e::kPlayerClass;
  RegisterClassA(&wc);
  player_window_ =
      CreateWindowExA(0, e2e::kPlayerClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  return player_window_ != nullptr;
}

LRESULT CALLBACK Player::AnswerProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == e2e::kSyncedMessage && g_player) {
    g_player->synced_ = wparam;
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

void Player::Schedule(double seconds, std::function<void()> fn) {
  reactions_.emplace(Now() + vantors::SecondsToMicros(seconds), std::move(fn));
}

void Player::PumpUntil(vantors::Micros deadline) {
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

void Player::Play(const Step& step) {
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

void Player::ToBot(const std::string& line) {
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

void Player::Command(const ScriptCommand& cmd) {
  switch (vantors::sim::SideOf(cmd.verb)) {
    case VerbSide::Client: client_->ApplyClientCommand(cmd); break;
    case VerbSide::Folder:
      if (cmd.verb == Verb::File) vantors::sim::WriteAppFile(dir_, cmd);
      else vantors::sim::DumpAppFile(dir_, cmd.arg, [this](const std::string& event) { log_.Write(event); });
      break;
    // The program's side goes to the bot as it was written.
    case VerbSide::Program: ToBot(cmd.arg.empty() ? cmd.word : cmd.word + " " + cmd.arg); break;
    case VerbSide::Clock: break;  // the steps' times
  }
}

void Player::Extension(const std::string& line) {
  const std::string word = WordOf(line);
  const std::string arg = ArgOf(line);
  Client& c = *client_;
  if (word == "op") ToBot(line);
  else if (word == "raw") ToBot(arg);
  else if (word == "type") c.TypeIntoInput(arg);
  else if (word == "input") log_.Write("input: " + c.InputText());
  else if (word == "hang") Sleep(static_cast<DWORD>(std::stod(arg) * 1000));
  else if (word == "badentry") {
    const BadEntry kind = arg == "unreadable"   ? BadEntry::Unreadable
                          : arg == "badlink"    ? BadEntry::BadLink
                          : arg == "shortentry" ? BadEntry::ShortEntry
                          : arg == "shortname"  ? BadEntry::ShortName
                                                : BadEntry::Zero;
    c.JoinBadEntry(kind);
  } else if (word == "bigtranscript") c.FillTranscript(static_cast<std::size_t>(std::stoull(arg)), false);
  else if (word == "growtranscript") c.FillTranscript(static_cast<std::size_t>(std::stoull(arg)), true);
  else if (word == "vanish") c.Vanish();
  else if (word == "reappear") c.Reappear();
  else if (word == "vanish-on") c.VanishOn(WordOf(arg), std::stoi(ArgOf(arg)));
  else if (word == "msgbox-stuck") c.PutUpMessageBox(true);
  else if (word == "im-reply") c.settings().im_reply = Settings::ImReply::Silent;
  else if (word == "stats-reset") c.stats() = Stats{};
  else if (word == "stats") {
    const Stats& s = c.stats();
    std::string line_out = "stats: " + arg + " messages=" + std::to_string(s.messages) +
                           " text-reads=" + std::to_string(s.text_reads) + " bytes=" + std::to_string(s.bytes) +
                           " transcript-reads=" + std::to_string(s.transcript_reads) +
                           " transcript-messages=" + std::to_string(s.transcript_messages) +
                           " transcript-bytes=" + std::to_string(s.transcript_bytes);
    for (const auto& [message, count] : s.by_message) {
      char name[16];
      std::snprintf(name, sizeof name, " 0x%04X=", message);
      line_out += name + std::to_string(count);
    }
    log_.Write(line_out);
  }
}

}  // namespace standin
