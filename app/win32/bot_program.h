#pragma once
// The Windows program around the bot: the application folder, and the run
// from start-up to the end over a chat client and a chat-line source. Used
// by vantors.exe and by the test build that runs over the in-memory client.
#include <functional>
#include <string>

#include "base/event_loop.h"
#include "base/win32/message_loop.h"
#include "client/chat_client.h"
#include "client/chat_line_source.h"
#include "ui/win32/win32_windows.h"

namespace vantors {
class Bot;
}

namespace vantors::win32 {

// The folder of the executable, without a trailing separator.
std::string ApplicationFolder();

struct ProgramParts {
  MessageLoopBackend& backend;
  EventLoop& loop;
  Win32Windows& windows;  // created, not yet shown
  ChatClient& client;
  ChatLineSource& chat_lines;
  std::string app_folder;
};

// Runs the bot on the program host, as the simulator and the headless bot
// do: shows the main window, starts the bot and runs it until it ends (the
// close label, ".exit") or the system asks the program to quit. `watch`
// hears of the bot once it exists and again, with null, before it goes.
int RunBotProgram(const ProgramParts& parts, const std::function<void(Bot*)>& watch = nullptr);

}  // namespace vantors::win32
