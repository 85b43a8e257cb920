#pragma once
// The simulated world: the in-memory client, the user at the keyboard and
// the program itself, started, ended and started again over one folder.
// Both the scenario runner and the interactive room play their commands here.
#include <functional>
#include <memory>
#include <string>

#include "client/fake/fake_chat_line_source.h"
#include "client/fake/fake_client.h"
#include "core/bot.h"
#include "sim/scenario/script.h"
#include "ui/fake/recording_windows.h"

namespace vantors::sim {

class World {
 public:
  using Recorder = std::function<void(const std::string& event)>;

  World(EventLoop& loop, std::string app_folder, Recorder record,
        RecordingWindows::AskUser ask_user = nullptr);
  ~World();

  // Carries out one command (anything but `wait`). May throw ProgramEnded
  // (restart); the owner of the loop then calls AfterProgramEnded.
  void Execute(const ScriptCommand& cmd);

  // The program has ended and every handler has unwound: it is released and,
  // after a restart, started again.
  void AfterProgramEnded();
  // Ends the run: the program is cut off without a word.
  void CutOff();

  bool Running() const { return bot_ != nullptr; }
  Bot* bot() { return bot_.get(); }
  FakeClient& client() { return client_; }
  const std::string& app_folder() const { return app_folder_; }

 private:
  void StartProgram();
  void ReleaseProgram();
  void WriteFile(const ScriptCommand& cmd);
  void DumpFile(const std::string& name);
  void LogState();
  void PostToProgram(std::function<void(Bot&)> action);

  EventLoop& loop_;
  std::string app_folder_;
  Recorder record_;
  RecordingWindows::AskUser ask_user_;
  FakeClient client_;
  RecordingWindows::Answers answers_;
  int program_tag_ = 0;
  bool restart_pending_ = false;
  std::unique_ptr<RecordingWindows> windows_;
  std::unique_ptr<FakeChatLineSource> chat_lines_;
  std::unique_ptr<Bot> bot_;
};

}  // namespace vantors::sim
