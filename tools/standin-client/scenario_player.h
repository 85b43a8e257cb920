#pragma once
// The scenario player of the stand-in: a script loaded whole with its "#!"
// lines, each step due at the script's time, played in real time on the
// stand-in client, with the bot's commands handed to the headless bot and
// waited for.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/event_loop.h"
#include "scenario/script.h"
#include "tools/standin-client/e2e_protocol.h"
#include "tools/standin-client/standin_client.h"

namespace standin {

// One step of the script: a scenario command, or a "#!" line for the
// stand-in ("WORD ARGUMENT").
struct Step {
  int line = 0;
  vantors::Micros at = 0;
  bool extension = false;
  vantors::sim::ScriptCommand cmd;
  std::string ext;
};

// The script's commands and its "#!" lines, in the order of the script, each
// with the time it is due; `end` is the time the script ends. False, with
// the reason on the error stream, when the script is refused.
bool LoadScript(const std::string& path, std::vector<Step>& steps, vantors::Micros& end);

class Player {
 public:
  Player(vantors::win32::e2e::EventLog& log, std::string dir) : log_(log), dir_(std::move(dir)) {}

  void SetClient(Client* client) { client_ = client; }
  void SetControl(HWND control) { control_ = control; }
  void SetEpoch(std::int64_t epoch) { epoch_ = epoch; }
  // The message-only window that hears the bot's answers to "sync".
  bool CreateWindowForAnswers();

  // A reaction of the client `seconds` from now.
  void Schedule(double seconds, std::function<void()> fn);
  vantors::Micros Now() const { return vantors::win32::e2e::MicrosSince(epoch_); }

  // Handles the client's messages and its own reactions until `deadline`.
  void PumpUntil(vantors::Micros deadline);
  void Play(const Step& step);
  // Hands a command to the bot and waits until it has run it, or has come to
  // a pause or a wait in it, as the simulator plays a command of the bot's.
  void ToBot(const std::string& line);

 private:
  static LRESULT CALLBACK AnswerProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  void Command(const vantors::sim::ScriptCommand& cmd);
  void Extension(const std::string& line);

  vantors::win32::e2e::EventLog& log_;
  std::string dir_;
  Client* client_ = nullptr;
  HWND control_ = nullptr;
  HWND player_window_ = nullptr;
  WPARAM sync_sent_ = 0;
  WPARAM synced_ = 0;
  std::int64_t epoch_ = vantors::win32::e2e::CounterNow();
  std::multimap<vantors::Micros, std::function<void()>> reactions_;
};

}  // namespace standin
