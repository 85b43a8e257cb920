#include "sim/world.h"

#include <memory>

#include "client/fake/fake_chat_line_source.h"
#include "commands/standard_features.h"
#include "sim/program_commands.h"
#include "scenario/app_folder.h"

namespace vantors::sim {

namespace {

// A run of the program in the simulator: windows that record what they are
// asked, and the chat lines of the in-memory client.
class SimParts : public ProgramHost::Parts {
 public:
  SimParts(EventLoop& loop, FakeClient& client, int tag, const World::Recorder& record,
           RecordingWindows::Answers& answers, const RecordingWindows::AskUser& ask_user)
      : windows_(record, answers, ask_user), chat_lines_(loop, client, tag) {}
  BotWindows& windows() override { return windows_; }
  ChatLineSource& chat_lines() override { return chat_lines_; }

 private:
  RecordingWindows windows_;
  FakeChatLineSource chat_lines_;
};

}  // namespace

World::World(EventLoop& loop, std::string app_folder, Recorder record, RecordingWindows::AskUser ask_user)
    : loop_(loop),
      app_folder_(std::move(app_folder)),
      record_(std::move(record)),
      ask_user_(std::move(ask_user)),
      client_(loop, record_),
      client_world_(loop, client_),
      host_(loop, client_, app_folder_, ComposeStandardFeatures, [this](int tag) {
        return std::make_unique<SimParts>(loop_, client_, tag, record_, answers_, ask_user_);
      }) {}

void World::AfterProgramEnded() {
  if (host_.AfterProgramEnded()) host_.Start();
}

void World::CutOff() { host_.Close(); }

void World::Execute(const ScriptCommand& cmd) {
  switch (SideOf(cmd.verb)) {
    case VerbSide::Client: client_world_.ApplyClientCommand(cmd); break;
    case VerbSide::Folder:
      if (cmd.verb == Verb::File) WriteAppFile(app_folder_, cmd);
      else DumpAppFile(app_folder_, cmd.arg, record_);
      break;
    case VerbSide::Program: ApplyProgramCommand(host_, answers_, record_, cmd); break;
    case VerbSide::Clock: break;  // the runner's
  }
}

}  // namespace vantors::sim
