#pragma once
// The simulated world: the in-memory client, the user at the keyboard and
// the program itself, started, ended and started again over one folder.
// Both the scenario runner and the interactive room play their commands here.
#include <functional>
#include <string>

#include "client/fake/fake_client.h"
#include "core/program_host.h"
#include "sim/fake_client_world.h"
#include "scenario/script.h"
#include "ui/fake/recording_windows.h"

namespace vantors::sim {

class World {
 public:
  using Recorder = std::function<void(const std::string& event)>;

  World(EventLoop& loop, std::string app_folder, Recorder record,
        RecordingWindows::AskUser ask_user = nullptr);

  // Carries out one command (anything but `wait`). May throw ProgramEnded
  // (restart); the owner of the loop then calls AfterProgramEnded.
  void Execute(const ScriptCommand& cmd);

  // The program has ended and every handler has unwound: it is released and,
  // after a restart, started again.
  void AfterProgramEnded();
  // Ends the run: the program is cut off without a word.
  void CutOff();

  // Hears every journal line of the program, of this start and the next.
  void SetJournalListener(Journal::Listener listener) { host_.SetJournalListener(std::move(listener)); }
  // Hears every note of the program for the person at the desk.
  void SetNoteListener(Journal::NoteListener listener) { host_.SetNoteListener(std::move(listener)); }
  // The journal's time; without one, the loop's clock from a fixed epoch.
  void SetLocalClock(LocalClock clock) { host_.SetLocalClock(std::move(clock)); }

  bool Running() const { return host_.Running(); }
  Bot* bot() { return host_.bot(); }
  FakeClient& client() { return client_; }
  const std::string& app_folder() const { return app_folder_; }

 private:
  EventLoop& loop_;
  std::string app_folder_;
  Recorder record_;
  RecordingWindows::AskUser ask_user_;
  FakeClient client_;
  FakeClientWorld client_world_;
  RecordingWindows::Answers answers_;
  ProgramHost host_;
};

}  // namespace vantors::sim
