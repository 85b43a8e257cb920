// vantors.exe: the bot on the chat client's windows, with its five windows.
// The application folder, where the settings and list files are kept, is the
// folder of the executable.
#include <windows.h>

#include "client/win32/win32_chat_client.h"
#include "client/win32/win32_chat_line_source.h"
#include "commands/help_list.h"
#include "app/win32/bot_program.h"
#include "storage/app_files.h"
#include "storage/extras_settings.h"
#include "ui/win32/window_ids.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  using namespace vantors;
  using namespace vantors::win32;
  const std::string folder = ApplicationFolder();
  MessageLoopBackend backend;
  EventLoop loop(backend);
  Win32Windows windows(instance, loop, HelpList());
  if (!windows.Create()) {
    // Nothing runs yet, so the system's own message box starves no timer.
    MessageBoxW(nullptr, L"The windows of the program could not be created.", kApplicationTitle,
                MB_OK | MB_ICONERROR);
    return 1;
  }
  Win32ChatClient client(loop);
  // Read with the other extras: whether the looks may clear the change flag
  // of the client's transcript.
  client.transcript().AllowFlagWrites(ReadExtrasSettings(folder + std::string(kPrefsFile)).transcript_flag);
  Win32ChatLineSource chat_lines(loop, client.transcript(), loop.NewTag());
  return RunBotProgram(ProgramParts{backend, loop, windows, client, chat_lines, folder});
}
