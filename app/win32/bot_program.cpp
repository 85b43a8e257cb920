#include "app/win32/bot_program.h"

#include "core/bot.h"
#include "commands/bot_handlers.h"

namespace vantors::win32 {

std::string ApplicationFolder() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return ".";
    // A full buffer may mean a cut name: try again with a larger one.
    if (length < path.size() || path.size() >= 32768) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const std::size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? std::string(".") : path.substr(0, cut);
}

namespace {

// The journal is stamped with the desktop's local time.
LocalTime SystemLocalTime() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return LocalTime{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

}  // namespace

int RunBotProgram(const ProgramParts& parts, const std::function<void(Bot*)>& watch) {
  Bot bot(BotPorts{parts.loop, parts.client, parts.windows, parts.chat_lines, parts.app_folder, SystemLocalTime},
          StandardHandlers());
  Win32Windows::Hooks hooks;
  hooks.list_of = [&bot](ListId list) -> const std::vector<std::string>& { return bot.lists().Get(list); };
  hooks.close = [&bot] { bot.ClickClose(); };
  hooks.minimise = [&bot] { bot.ClickMinimise(); };
  hooks.remove = [&bot](ListId list, int index) { bot.RemoveSelectedEntry(list, index); };
  parts.windows.Attach(std::move(hooks));
  parts.windows.SetQuitSignal([&backend = parts.backend] { return backend.QuitReceived(); });
  if (watch) watch(&bot);
  parts.windows.ShowMainWindow();
  try {
    bot.Start();
    // Pumped in slices so that a WM_QUIT from the system ends the program.
    while (!parts.backend.QuitReceived()) parts.loop.PumpUntil(parts.loop.Now() + SecondsToMicros(1));
  } catch (const ProgramEnded&) {
    // The bot has ended: its windows are closed, everything is saved.
  }
  if (watch) watch(nullptr);
  parts.windows.Attach({});
  parts.windows.SetQuitSignal(nullptr);
  parts.windows.Exit();
  parts.loop.ClearProgramEnded();
  return 0;
}

}  // namespace vantors::win32
