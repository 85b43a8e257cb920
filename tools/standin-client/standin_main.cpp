// standin-client: plays a scenario in real time as the chat client and the
// world around the bot.
//
//   standin-client --script FILE|- --log FILE [--dir FOLDER]
//                  [--bot "PROGRAM" --bot-log FILE] [--transcript rich|plain]
//
// The client's commands of the scenario (signon, room, join, say, modal, set
// …) build and change the client's windows; file and dump act on the
// application folder; the bot's commands (start, restart, click, remove,
// state, prompt) go to the headless bot, which the stand-in launches first
// and hands the common start of the clock. What the client saw the bot do is
// written to the log in the scenario log's form.
//
// The room's transcript is the system's rich-edit control under the client's
// class name (--transcript rich, the default): it wraps, answers the row
// messages and EM_GETTEXTRANGE, and hands its whole text out with CR LF; or
// a control of the stand-in's own that answers only the text messages
// (--transcript plain).
//
// Lines "#! WORD ARGUMENT" are comments to the simulator and commands to the
// stand-in, for the faults the scenario language has no words for:
//   #! op OPERATION [ARGUMENT]   the bot carries out one port operation and logs it
//   #! type TEXT                 the user types TEXT into the room's input box
//   #! input                     logs "input: TEXT", what the input box holds
//   #! hang SECONDS              the client stops answering for SECONDS
//   #! badentry KIND             a people-list entry whose records cannot be read whole
//                                (unreadable, badlink, shortentry, shortname, zero)
//   #! bigtranscript BYTES       the transcript grows to BYTES with filler lines, put in at once
//   #! growtranscript BYTES      the same, the lines added one by one as a room adds them
//   #! vanish / #! reappear      every client window goes / the frame comes back
//   #! vanish-on icon|itemdata N the client vanishes when icon N is clicked, or
//                                when the item data of entry N is asked for
//   #! msgbox-stuck              a message box whose button does nothing
//   #! im-reply silent           the send window stays open after its send icon
//   #! stats-reset / #! stats LABEL   counts of the bot's messages to the client
//   #! raw LINE                  hands LINE to the bot as it stands, taken or not
#include <windows.h>

#include <iostream>
#include <string>
#include <vector>

#include "base/event_loop.h"
#include "tools/standin-client/e2e_protocol.h"
#include "tools/standin-client/scenario_player.h"
#include "tools/standin-client/standin_client.h"

namespace {

namespace e2e = vantors::win32::e2e;

std::string WindowsPath(std::string path) {
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

int Usage() {
  std::cerr << "usage: standin-client --script FILE|- --log FILE [--dir FOLDER] [--bot \"PROGRAM\" --bot-log FILE]"
               " [--transcript rich|plain]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string script, log_path, dir = ".", bot, bot_log;
  standin::TranscriptKind transcript = standin::TranscriptKind::Rich;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage();
    const std::string value = argv[++i];
    if (arg == "--script") script = value;
    else if (arg == "--log") log_path = value;
    else if (arg == "--dir") dir = value;
    else if (arg == "--bot") bot = value;
    else if (arg == "--bot-log") bot_log = value;
    else if (arg == "--transcript" && (value == "rich" || value == "plain")) {
      transcript = value == "rich" ? standin::TranscriptKind::Rich : standin::TranscriptKind::Plain;
    }
    else return Usage();
  }
  if (script.empty() || log_path.empty()) return Usage();
  std::vector<standin::Step> steps;
  vantors::Micros end = 0;
  if (!standin::LoadScript(script, steps, end)) return 2;

  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  timeBeginPeriod(1);
  e2e::EventLog log(log_path, "wb");
  standin::Player player(log, dir);
  standin::Client client(
      GetModuleHandleA(nullptr), [&log](const std::string& event) { log.Write(event); },
      [&player](double seconds, std::function<void()> fn) { player.Schedule(seconds, std::move(fn)); }, transcript);
  player.SetClient(&client);
  player.CreateWindowForAnswers();

  // The bot first: its control window says it is ready to be played with.
  PROCESS_INFORMATION process{};
  if (!bot.empty()) {
    const std::string name = "vantors-e2e-" + std::to_string(GetCurrentProcessId());
    std::string command = "\"" + bot + "\" --dir \"" + WindowsPath(dir) + "\" --log \"" + WindowsPath(bot_log) +
                          "\" --control " + name;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
      std::cerr << "standin: cannot start the bot (" << GetLastError() << "): " << command << "\n";
      return 1;
    }
    HWND control = nullptr;
    const vantors::Micros give_up = player.Now() + 60'000'000;
    while (!control && player.Now() < give_up) {
      player.PumpUntil(player.Now() + 50'000);
      control = FindWindowExA(HWND_MESSAGE, nullptr, e2e::kControlClass, name.c_str());
      if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) break;
    }
    if (!control) {
      std::cerr << "standin: the bot did not come up\n";
      TerminateProcess(process.hProcess, 1);
      return 1;
    }
    player.SetControl(control);
    const std::int64_t epoch = e2e::CounterNow();
    player.SetEpoch(epoch);
    log.SetEpoch(epoch);
    e2e::SendCommand(control, "epoch " + std::to_string(epoch));
  } else {
    const std::int64_t epoch = e2e::CounterNow();
    player.SetEpoch(epoch);
    log.SetEpoch(epoch);
  }

  for (const standin::Step& step : steps) {
    player.PumpUntil(step.at);
    player.Play(step);
  }
  player.PumpUntil(end);

  // The end of the script cuts the bot off, whatever it is doing.
  int status = 0;
  if (process.hProcess) {
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) {
      log.Write("standin: the bot was gone before the end");
      status = 1;
    } else {
      player.ToBot("quit");
      const vantors::Micros give_up = player.Now() + 15'000'000;
      while (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT && player.Now() < give_up) {
        player.PumpUntil(player.Now() + 20'000);
      }
      if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
        log.Write("standin: the bot did not end");
        TerminateProcess(process.hProcess, 1);
        status = 1;
      }
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  return status;
}
