// vantors-uitest: the bot's Windows program, its five windows and its event
// loop, over the in-memory client, for the window tests under Wine.
//
// The room: the user "Owner" owns the room "lobby", with alice, bob and
// carol in it. A hidden window of class "vantors.UiTest" takes commands from
// the test driver as WM_COPYDATA text (UTF-8); like the bot's own windows it
// only posts them to the event loop:
//   say TEXT          the owner types TEXT into the room
//   line TEXT         the room's transcript gets the line TEXT
//   msgbox TEXT       the windows show the message box TEXT
//   form N STATE      the windows set FormN to shown|hidden|minimised|normal
//   state SERIAL      the bot's state is written to state.txt, headed "serial=SERIAL"
//   heartbeat on|off  a timer of 200 ms counts in the state's "heartbeat"
// Everything the in-memory client is asked to do (each line sent into the
// room…) is appended to uitest.log in the program's folder.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "client/fake/fake_chat_line_source.h"
#include "client/fake/fake_client.h"
#include "core/bot.h"
#include "commands/help_list.h"
#include "commands/owner_engine.h"
#include "enforcement/client_watch.h"
#include "enforcement/idle_announcer.h"
#include "enforcement/permanent_watchers.h"
#include "enforcement/phrase_scanners.h"
#include "enforcement/room_recovery.h"
#include "tests/win32-ui/ui_test_protocol.h"
#include "app/win32/bot_program.h"
#include "ui/win32/wide_text.h"

namespace {

using namespace vantors;
using vantors::win32::Win32Windows;

using uitest::kControlClass;
constexpr char kOwner[] = "Owner";

class Log {
 public:
  explicit Log(const std::string& path) : file_(std::fopen(path.c_str(), "ab")) {}
  ~Log() {
    if (file_) std::fclose(file_);
  }
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;
  void Write(long long millis, const std::string& event) {
    if (!file_) return;
    std::fprintf(file_, "[%lld] %s\n", millis, event.c_str());
    std::fflush(file_);
  }

 private:
  std::FILE* file_;
};

std::string OnOff(bool on) { return on ? "on" : "off"; }

std::string Joined(const List& list) {
  std::string out;
  for (std::size_t i = 0; i < list.size(); ++i) out += (i ? "|" : "") + list[i];
  return out;
}

struct TestProgram {
  EventLoop& loop;
  FakeClient& client;
  Win32Windows& windows;
  Log& log;
  std::string folder;
  int tag = 0;  // the test's commands and the chat lines
  Bot* bot = nullptr;
  long long heartbeat = 0;
  Timer* heartbeat_timer = nullptr;

  void WriteState(const std::string& serial) {
    std::ostringstream out;
    out << "serial=" << serial << "\n";
    out << "heartbeat=" << heartbeat << "\n";
    out << "running=" << (bot ? "yes" : "no") << "\n";
    const win32::WindowFonts& fonts = windows.fonts();
    LOGFONTW lf{};
    GetObjectW(fonts.Get(win32::FontRole::List), sizeof lf, &lf);
    out << "frame-font=" << win32::Narrow(fonts.Face(win32::FontRole::Frame)) << "\n"
        << "list-font=" << win32::Narrow(fonts.Face(win32::FontRole::List)) << "\n"
        << "font-height=" << -lf.lfHeight << "\n";
    // The main window's own icon, as its class holds it.
    ICONINFO info{};
    BITMAP bm{};
    HICON icon = reinterpret_cast<HICON>(GetClassLongPtrW(windows.Handle(FormId::Form1), GCLP_HICON));
    const LRESULT shown = SendMessageW(windows.Handle(FormId::Form1), WM_GETICON, ICON_BIG, 0);
    out << "window-icon=" << (shown && reinterpret_cast<HICON>(shown) == icon ? "class" : "other") << "\n";
    if (icon && GetIconInfo(icon, &info)) {
      GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
      out << "icon=" << bm.bmWidth << "x" << bm.bmHeight << "\n"
          << "icon-size=" << GetSystemMetrics(SM_CXICON) << "x" << GetSystemMetrics(SM_CYICON) << "\n";
      if (info.hbmColor) DeleteObject(info.hbmColor);
      if (info.hbmMask) DeleteObject(info.hbmMask);
    }
    if (bot) {
      out << "handle=" << bot->handle() << "\n"
          << "ejected=" << bot->ejected() << "\n"
          << "gate=" << (bot->GateOpen() ? "open" : "closed") << "\n"
          << "owner-engine=" << OnOff(bot->Get<OwnerEngine>().Running()) << "\n"
          << "idle=" << OnOff(bot->Get<IdleAnnouncer>().Running()) << "\n"
          << "recovery=" << OnOff(bot->Get<RoomRecovery>().Running()) << "\n"
          << "client-watch=" << OnOff(bot->Get<ClientWatch>().Running()) << "\n"
          << "aeject=" << OnOff(bot->Get<AutoEjector>().Running()) << "\n"
          << "aignore=" << OnOff(bot->Get<AutoIgnorer>().Running()) << "\n"
          << "permeject=" << OnOff(bot->Get<PermanentEjector>().Running()) << "\n"
          << "permignore=" << OnOff(bot->Get<PermanentIgnorer>().Running()) << "\n"
          << "operators=" << Joined(bot->lists().Get(ListId::Operators)) << "\n"
          << "immune=" << Joined(bot->lists().Get(ListId::Immune)) << "\n"
          << "aeject-phrases=" << Joined(bot->lists().Get(ListId::AutoEject)) << "\n"
          << "aignore-phrases=" << Joined(bot->lists().Get(ListId::AutoIgnore)) << "\n"
          << "permeject-list=" << Joined(bot->lists().Get(ListId::PermEject)) << "\n"
          << "permignore-list=" << Joined(bot->lists().Get(ListId::PermIgnore)) << "\n";
    }
    const std::string path = folder + "\\state.txt";
    const std::string temp = path + ".tmp";
    {
      std::ofstream file(temp, std::ios::binary | std::ios::trunc);
      file << out.str();
    }
    // The driver reads the state file while it waits for it; a replace that
    // meets its read is refused (the file is open), so it is tried again
    // rather than leaving the driver the old state.
    for (int attempt = 0; attempt < 100; ++attempt) {
      if (MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) break;
      Sleep(5);
    }
  }

  void Run(const std::string& command) {
    const std::size_t space = command.find(' ');
    const std::string word = command.substr(0, space);
    const std::string rest = space == std::string::npos ? std::string() : command.substr(space + 1);
    log.Write(loop.Now() / 1000, "test: " + command);
    if (word == "say") {
      client.AddTranscriptLine(std::string(kOwner) + ":  " + rest);
    } else if (word == "line") {
      client.AddTranscriptLine(rest);
    } else if (word == "msgbox") {
      windows.ShowMessageBox(rest);
      log.Write(loop.Now() / 1000, "test: msgbox closed");
    } else if (word == "form" && rest.size() >= 3) {
      const int n = rest[0] - '1';
      const std::string state = rest.substr(2);
      const FormState st = state == "hidden"      ? FormState::Hidden
                           : state == "minimised" ? FormState::Minimised
                           : state == "normal"    ? FormState::Normal
                                                  : FormState::Shown;
      if (n >= 0 && n < 5) windows.SetFormState(static_cast<FormId>(n), st);
    } else if (word == "state") {
      WriteState(rest);
    } else if (word == "heartbeat" && heartbeat_timer) {
      heartbeat_timer->SetEnabled(rest == "on");
    }
  }
};

LRESULT CALLBACK ControlProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lp);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  } else if (msg == WM_COPYDATA) {
    auto* program = reinterpret_cast<TestProgram*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lp);
    if (!program || !data || !data->lpData) return FALSE;
    std::string command(static_cast<const char*>(data->lpData), data->cbData);
    // Run by the loop, never here: the bot may end inside a command.
    program->loop.Post(program->loop.Now(), program->tag, [program, command] { program->Run(command); });
    return TRUE;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  const std::string folder = win32::ApplicationFolder();
  Log log(folder + "\\uitest.log");
  win32::MessageLoopBackend backend;
  EventLoop loop(backend);
  FakeClient client(loop, [&](const std::string& event) { log.Write(loop.Now() / 1000, event); });
  client.SignOn(kOwner);
  client.OpenRoom("lobby");
  client.SetOwner(true);
  for (const char* member : {"alice", "bob", "carol"}) client.Join(member);

  Win32Windows windows(instance, loop, HelpList());
  if (!windows.Create()) {
    log.Write(0, "test: the windows could not be created");
    return 1;
  }
  const int tag = loop.NewTag();
  FakeChatLineSource chat_lines(loop, client, tag);

  TestProgram program{loop, client, windows, log, folder, tag};
  // Ticks, when switched on, while anything runs the loop: the test sees it
  // go on while a prompt or message box is open. Off, it adds nothing to the
  // idle program.
  Timer heartbeat(loop, "test.heartbeat", 200 * 1000, [&program] { ++program.heartbeat; });
  program.heartbeat_timer = &heartbeat;

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = ControlProc;
  wc.hInstance = instance;
  wc.lpszClassName = kControlClass;
  RegisterClassExW(&wc);
  HWND control = CreateWindowExW(0, kControlClass, L"vantors ui test", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                 instance, &program);

  log.Write(0, "test: started");
  const int result = win32::RunBotProgram(
      win32::ProgramParts{backend, loop, windows, client, chat_lines, folder},
      [&program](Bot* bot) { program.bot = bot; });
  if (control) DestroyWindow(control);
  loop.CancelPosted(tag);
  log.Write(loop.Now() / 1000, "test: ended");
  return result;
}
