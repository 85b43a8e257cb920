#include "core/program_host.h"

#include "core/state_report.h"

namespace vantors {

ProgramHost::ProgramHost(EventLoop& loop, ChatClient& client, std::string app_folder, ComposeFeatures compose,
                         MakeParts make_parts)
    : loop_(loop),
      client_(client),
      app_folder_(std::move(app_folder)),
      compose_(compose),
      make_parts_(std::move(make_parts)) {}

ProgramHost::~ProgramHost() { Release(); }

void ProgramHost::Start() {
  if (bot_) return;
  tag_ = loop_.NewTag();
  parts_ = make_parts_(tag_);
  bot_ = std::make_unique<Bot>(
      BotPorts{loop_, client_, parts_->windows(), parts_->chat_lines(), app_folder_, local_clock_, utc_clock_}, compose_);
  if (journal_listener_) bot_->journal().SetListener(journal_listener_);
  if (note_listener_) bot_->journal().SetNoteListener(note_listener_);
  if (program_watch_) program_watch_(bot_.get());
  if (!bot_->Start()) Release();
}

void ProgramHost::Restart() {
  if (!bot_) {
    Start();
    return;
  }
  parts_->windows().Exit();
  restart_pending_ = true;
  loop_.EndProgram();
}

bool ProgramHost::AfterProgramEnded() {
  Release();
  loop_.ClearProgramEnded();
  const bool restart = restart_pending_;
  restart_pending_ = false;
  return restart;
}

void ProgramHost::Close() { Release(); }

void ProgramHost::Release() {
  if (bot_ && program_watch_) program_watch_(nullptr);
  bot_.reset();
  parts_.reset();
  if (tag_) loop_.CancelPosted(tag_);
}

void ProgramHost::ClickClose() {
  PostToProgram([](Bot& bot) { bot.ClickClose(); });
}

void ProgramHost::ClickMinimise() {
  PostToProgram([](Bot& bot) { bot.ClickMinimise(); });
}

void ProgramHost::RemoveEntry(ListId list, int entry) {
  const int index = entry - 1;
  PostToProgram([list, index](Bot& bot) { bot.RemoveSelectedEntry(list, index); });
}

void ProgramHost::PostToProgram(std::function<void(Bot&)> action) {
  if (!bot_) return;
  // The user's clicks come from outside the bot, never in the middle of one
  // of its operations.
  loop_.PostOutside(loop_.Now(), tag_, [this, action = std::move(action)] {
    if (bot_) action(*bot_);
  });
}

std::vector<std::string> ProgramHost::StateReport() const {
  if (!bot_) return {};
  return vantors::StateReport(*bot_);
}

}  // namespace vantors
