#include "app/win32/bot_program.h"

#include <ctime>
#include <memory>

#include "commands/standard_features.h"
#include "core/bot.h"
#include "core/program_host.h"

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

// The desktop program's one run: the windows and the chat-line source made
// at start-up.
class DesktopParts : public ProgramHost::Parts {
 public:
  DesktopParts(Win32Windows& windows, ChatLineSource& chat_lines) : windows_(windows), chat_lines_(chat_lines) {}
  BotWindows& windows() override { return windows_; }
  ChatLineSource& chat_lines() override { return chat_lines_; }

 private:
  Win32Windows& windows_;
  ChatLineSource& chat_lines_;
};

}  // namespace

int RunBotProgram(const ProgramParts& parts, const std::function<void(Bot*)>& watch) {
  Win32Windows& windows = parts.windows;
  ProgramHost host(parts.loop, parts.client, parts.app_folder, ComposeStandardFeatures, [&parts](int) {
    return std::make_unique<DesktopParts>(parts.windows, parts.chat_lines);
  });
  host.SetLocalClock(SystemLocalTime);
  // When a ban ends is the desktop's UTC time, the same in any time zone.
  host.SetUtcClock([] { return static_cast<EpochSeconds>(std::time(nullptr)); });
  // Notes go to the main window; the last one also answers why a bot that
  // did not start ended.
  std::string last_note;
  host.SetNoteListener([&last_note, &windows](const std::string& note) {
    last_note = note;
    windows.ShowNote(note);
  });
  // The windows hand the user's clicks to the bot of the run, and show the
  // main window before it starts; before the bot goes they are let go and
  // closed.
  host.SetProgramWatch([&windows, &parts, &watch](Bot* bot) {
    if (bot) {
      Win32Windows::Hooks hooks;
      hooks.list_of = [bot](ListId list) -> const std::vector<std::string>& { return bot->lists().Get(list); };
      hooks.close = [bot] { bot->ClickClose(); };
      hooks.minimise = [bot] { bot->ClickMinimise(); };
      hooks.remove = [bot](ListId list, int index) { bot->RemoveSelectedEntry(list, index); };
      windows.Attach(std::move(hooks));
      windows.SetQuitSignal([&backend = parts.backend] { return backend.QuitReceived(); });
      if (watch) watch(bot);
      windows.ShowMainWindow();
    } else {
      if (watch) watch(nullptr);
      windows.Attach({});
      windows.SetQuitSignal(nullptr);
      windows.Exit();
    }
  });
  try {
    host.Start();
    // Another bot holds the folder: this one said why in its one note, and
    // ends before it began.
    if (!host.Running()) {
      windows.ShowMessageBox(last_note);
      return 1;
    }
    // Pumped in slices so that a WM_QUIT from the system ends the program.
    while (!parts.backend.QuitReceived()) parts.loop.PumpUntil(parts.loop.Now() + SecondsToMicros(1));
    host.Close();
  } catch (const ProgramEnded&) {
    // The bot has ended: its windows are closed, everything is saved. The
    // desktop program makes its windows once, at start-up, so nothing here
    // asks for a restart and an end is the program's end.
    host.AfterProgramEnded();
  }
  return 0;
}

}  // namespace vantors::win32
