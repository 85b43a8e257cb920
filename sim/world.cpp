#include "sim/world.h"

#include <fstream>
#include <sstream>

#include "base/codepage.h"
#include "base/text.h"
#include "core/commands/bot_handlers.h"
#include "core/state_report.h"

namespace vantors::sim {

namespace {

ListId ListByName(const std::string& name) {
  if (name == "operators") return ListId::Operators;
  if (name == "immune") return ListId::Immune;
  if (name == "aeject") return ListId::AutoEject;
  return ListId::AutoIgnore;
}

}  // namespace

World::World(EventLoop& loop, std::string app_folder, Recorder record, RecordingWindows::AskUser ask_user)
    : loop_(loop),
      app_folder_(std::move(app_folder)),
      record_(std::move(record)),
      ask_user_(std::move(ask_user)),
      client_(loop, record_) {}

World::~World() { ReleaseProgram(); }

void World::StartProgram() {
  if (bot_) return;
  ++program_tag_;
  windows_ = std::make_unique<RecordingWindows>(record_, answers_, ask_user_);
  chat_lines_ = std::make_unique<FakeChatLineSource>(loop_, client_, program_tag_);
  bot_ = std::make_unique<Bot>(BotPorts{loop_, client_, *windows_, *chat_lines_, app_folder_}, StandardHandlers());
  bot_->Start();
}

void World::ReleaseProgram() {
  bot_.reset();
  chat_lines_.reset();
  windows_.reset();
  loop_.CancelPosted(program_tag_);
}

void World::AfterProgramEnded() {
  ReleaseProgram();
  loop_.ClearProgramEnded();
  if (restart_pending_) {
    restart_pending_ = false;
    StartProgram();
  }
}

void World::CutOff() { ReleaseProgram(); }

void World::PostToProgram(std::function<void(Bot&)> action) {
  if (!bot_) return;
  loop_.Post(loop_.Now(), program_tag_, [this, action = std::move(action)] {
    if (bot_) action(*bot_);
  });
}

void World::Execute(const ScriptCommand& cmd) {
  const std::string& w = cmd.word;
  const std::string& a = cmd.arg;
  FakeClientSettings& settings = client_.settings();
  if (w == "signon") client_.SignOn(a);
  else if (w == "signoff") client_.SignOff();
  else if (w == "room") client_.OpenRoom(a);
  else if (w == "noroom") client_.CloseRoom();
  else if (w == "owner") client_.SetOwner(cmd.flag);
  else if (w == "join") client_.Join(a);
  else if (w == "part") client_.Part(a);
  else if (w == "banned") client_.Banned(a);
  else if (w == "say") client_.AddTranscriptLine(cmd.name + ":  " + cmd.text);
  else if (w == "line") client_.AddTranscriptLine(a);
  else if (w == "transcript-clear") client_.ClientClearsTranscript();
  else if (w == "modal") client_.PutUpModal();
  else if (w == "msgbox") client_.PutUpMessageBox();
  else if (w == "imwindow") client_.OpenImWindow();
  else if (w == "set enter-delay") settings.enter_delay = cmd.seconds;
  else if (w == "set enter-owner") settings.enter_owner = cmd.flag;
  else if (w == "set enter") settings.enter = cmd.flag;
  else if (w == "set im-reply") settings.im_reply_ok = cmd.flag;
  else if (w == "set echo-delay") settings.echo_delay = cmd.seconds;
  else if (w == "file") WriteFile(cmd);
  else if (w == "prompt") answers_.emplace_back(a);
  else if (w == "prompt-dismiss") answers_.emplace_back(std::nullopt);
  else if (w == "start") StartProgram();
  else if (w == "restart") {
    if (!bot_) {
      StartProgram();
      return;
    }
    windows_->Exit();
    restart_pending_ = true;
    loop_.EndProgram();
  }
  else if (w == "click") {
    if (a == "close") PostToProgram([](Bot& bot) { bot.Shutdown(); });
    else PostToProgram([](Bot& bot) { bot.ClickMinimise(); });
  }
  else if (w == "remove") {
    const ListId list = ListByName(cmd.name);
    const int index = cmd.number - 1;
    PostToProgram([list, index](Bot& bot) { bot.RemoveSelectedEntry(list, index); });
  }
  else if (w == "dump") DumpFile(a);
  else if (w == "state") LogState();
}

void World::WriteFile(const ScriptCommand& cmd) {
  std::ofstream out(app_folder_ + "/" + cmd.arg, std::ios::binary | std::ios::trunc);
  // Scripts are UTF-8; the files are kept in code page 1252.
  for (const auto& line : cmd.file_lines) out << Utf8ToCp1252(line) << "\r\n";
}

void World::DumpFile(const std::string& name) {
  std::ifstream in(app_folder_ + "/" + name, std::ios::binary);
  if (!in) {
    record_("file: " + name + ": (missing)");
    return;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string content = buffer.str();
  if (content.empty()) {
    record_("file: " + name + ": (empty)");
    return;
  }
  std::size_t pos = 0;
  while (pos < content.size()) {
    std::size_t end = content.find('\n', pos);
    if (end == std::string::npos) end = content.size();
    std::string line = Cp1252ToUtf8(content.substr(pos, end - pos));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    record_("file: " + name + ": " + line);
    pos = end + 1;
  }
}

void World::LogState() {
  if (!bot_) return;
  for (const std::string& line : StateReport(*bot_)) record_("state: " + line);
}

}  // namespace vantors::sim
