// vantors-headless: the bot on the chat client's real windows, without
// windows of its own. It runs the whole bot (owner engine, commands,
// moderation, enforcement) on the Windows client port, the Windows event loop
// and the Windows chat-line source; what the bot asks of its own windows is
// written to an event log instead (window:, prompt:, messagebox:, exit).
//
//   vantors-headless --dir FOLDER [--log FILE] [--prompt TEXT | --prompt-dismiss]...
//       starts the bot at once and runs until it ends.
//   vantors-headless --dir FOLDER --log FILE --control NAME
//       waits for the commands of a scenario player (the stand-in client) on
//       a message-only window captioned NAME: start, restart, click close,
//       click minimise, remove LIST N, state, prompt TEXT, prompt-dismiss,
//       epoch COUNTER, op OPERATION [ARGUMENT], sync ID WINDOW, quit.
//       ("op looks" says how many looks at the transcript the bot has taken.)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/win32/message_loop.h"
#include "client/client_links.h"
#include "client/win32/win32_chat_client.h"
#include "client/win32/win32_chat_line_source.h"
#include "client/win32/window_primitives.h"
#include "commands/standard_features.h"
#include "core/local_time.h"
#include "core/program_host.h"
#include "sim/program_commands.h"
#include "scenario/script.h"
#include "storage/app_files.h"
#include "storage/extras_settings.h"
#include "tests/e2e/bot/control_line.h"
#include "tools/standin-client/e2e_protocol.h"
#include "ui/fake/recording_windows.h"

namespace vantors::win32 {
namespace {

struct Options {
  std::string dir;
  std::string log;
  std::string control;  // empty: start at once
  RecordingWindows::Answers answers;
};


std::string Joined(const std::vector<std::string>& list) {
  std::string out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i) out += '|';
    out += list[i];
  }
  return out;
}

// Lines the chat-line source raises can be written into the log as well,
// when a test of the source asks for it.
class TracingChatLines : public ChatLineSource {
 public:
  // The tracer is the source's first consumer: each line is written before
  // any feature hears it.
  TracingChatLines(ChatLineSource& inner, e2e::EventLog& log, const bool& trace)
      : inner_(inner), log_(log), trace_(trace) {
    inner_.AddConsumer([this](const std::string& sender, const std::string& text) {
      if (trace_) log_.Write("chatline: " + sender + " | " + text);
    });
  }
  int AddConsumer(Handler handler, Handler dropped) override {
    return inner_.AddConsumer(std::move(handler), std::move(dropped));
  }
  void RemoveConsumer(int id) override { inner_.RemoveConsumer(id); }
  void Start() override { inner_.Start(); }
  void Stop() override { inner_.Stop(); }
  bool Started() const override { return inner_.Started(); }
  Micros SaidAt() const override { return inner_.SaidAt(); }
  void LookNow() override { inner_.LookNow(); }
  std::size_t Unheard(int id) const override { return inner_.Unheard(id); }

 private:
  ChatLineSource& inner_;
  e2e::EventLog& log_;
  const bool& trace_;
};

// A run of the program in the headless bot: the one set of recording
// windows, and a Windows chat-line source of its own.
class HeadlessParts : public ProgramHost::Parts {
 public:
  HeadlessParts(EventLoop& loop, SharedTranscript& transcript, RecordingWindows& windows, e2e::EventLog& log,
                const bool& trace)
      : windows_(windows), source_(loop, transcript, loop.NewTag()), tracing_(source_, log, trace) {}
  BotWindows& windows() override { return windows_; }
  ChatLineSource& chat_lines() override { return tracing_; }

 private:
  RecordingWindows& windows_;
  Win32ChatLineSource source_;
  TracingChatLines tracing_;
};

class Headless {
 public:
  Headless(EventLoop& loop, Options options, e2e::EventLog& log)
      : loop_(loop),
        options_(std::move(options)),
        log_(log),
        answers_(std::move(options_.answers)),
        windows_([this](const std::string& event) { log_.Write(event); }, answers_),
        client_(loop_),
        own_tag_(loop_.NewTag()),
        host_(loop_, client_, options_.dir, ComposeStandardFeatures, [this](int) {
          return std::make_unique<HeadlessParts>(loop_, client_.transcript(), windows_, log_, trace_lines_);
        }) {
    // The journal counts from the common start, as the simulator's counts
    // from its virtual zero, so the two journals can be compared.
    host_.SetLocalClock([this] { return EpochTime(log_.MicrosSinceStart()); });
    host_.SetUtcClock([this] { return EpochOf(2000, 1, 1, 0, 0, 0) + log_.MicrosSinceStart() / 1'000'000; });
  }

  bool QuitRequested() const { return quit_; }
  bool Running() const { return host_.Running(); }
  void StartProgram() {
    ReadTranscriptFlagSetting();
    host_.Start();
  }

  void AfterProgramEnded() {
    if (host_.AfterProgramEnded() && !quit_) start_pending_ = true;
  }

  // A restart starts the program again before anything else runs.
  void StartIfPending() {
    if (!start_pending_) return;
    start_pending_ = false;
    ReadTranscriptFlagSetting();
    host_.Start();
  }

  // As vantors.exe reads it at its start: whether the looks may clear the
  // transcript's change flag.
  void ReadTranscriptFlagSetting() {
    client_.transcript().AllowFlagWrites(ReadExtrasSettings(options_.dir + std::string(kPrefsFile)).transcript_flag);
  }

  // A command line from the scenario player: a command of the program's
  // side of the scenario language, or one of the player's own (epoch, op,
  // sync, quit). False for a line that is neither, or whose numbers are not
  // numbers; nothing here throws. Start and restart run as events of the
  // loop (never inside the window procedure that received the line); the
  // rest only posts, queues or reads.
  bool Command(const std::string& line) {
    const std::optional<e2e::ControlLine> parsed = e2e::ParseControlLine(line);
    if (!parsed) return false;
    switch (parsed->verb) {
      case e2e::ControlVerb::Epoch: log_.SetEpoch(parsed->epoch); break;
      case e2e::ControlVerb::Op: Post([this, op = parsed->op] { Operation(op); }); break;
      case e2e::ControlVerb::Sync: {
        // Answered once everything handed over before it has run, or has
        // come to a pause or a wait: then the player goes on with the script.
        HWND player = WindowFromValue(parsed->window);
        const WPARAM sync_id = static_cast<WPARAM>(parsed->sync_id);
        Post([this, player, sync_id] { AnswerSync(player, sync_id); });
        break;
      }
      case e2e::ControlVerb::Quit:
        Post([this] {
          quit_ = true;
          loop_.EndProgram();
        });
        break;
      case e2e::ControlVerb::Program: {
        const sim::ScriptCommand& cmd = parsed->program;
        if (cmd.verb == sim::Verb::Start || cmd.verb == sim::Verb::Restart) {
          Post([this, cmd] { Apply(cmd); });
        } else {
          Apply(cmd);
        }
        break;
      }
    }
    return true;
  }

 private:
  void Post(std::function<void()> fn) { loop_.Post(loop_.Now(), own_tag_, std::move(fn)); }

  // A scan's turn comes in the middle of an operation, which the simulator
  // carries out at one instant: the player is answered once the bot is done
  // with it or has come to a pause or a wait.
  void AnswerSync(HWND player, WPARAM id) {
    if (loop_.InTurn()) {
      loop_.Post(loop_.Now() + kSyncRetry, own_tag_, [this, player, id] { AnswerSync(player, id); });
      return;
    }
    PostMessageA(player, e2e::kSyncedMessage, id, 0);
  }

  void Apply(const sim::ScriptCommand& cmd) {
    sim::ApplyProgramCommand(host_, answers_, [this](const std::string& event) { log_.Write(event); }, cmd);
  }

  // What the port calls of one engine tick with nothing new cost: the
  // average wall time and CPU time (user + kernel) of `n` rounds.
  static std::string TickCost(Win32ChatClient& c, int n) {
    const auto cpu = [] {
      FILETIME created, exited, kernel, user;
      GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
      const auto value = [](FILETIME t) { return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
      return value(kernel) + value(user);  // 100 ns units
    };
    const std::int64_t start = e2e::CounterNow();
    const std::uint64_t cpu_start = cpu();
    for (int i = 0; i < n; ++i) {
      // Each round is a tick of its own: the shared look is taken again.
      c.transcript().LookAgain();
      c.UserScreenName();
      c.LastChatLine();
    }
    const std::int64_t wall = e2e::MicrosSince(start);
    const std::uint64_t used = (cpu() - cpu_start) / 10;
    return std::to_string(wall / std::max(n, 1)) + " us wall, " + std::to_string(used / std::max(n, 1)) + " us cpu";
  }

  // One port operation carried out directly, its result written to the log:
  // the faults of the client are tested on these.
  void Operation(const std::string& line) {
    const e2e::Operation parsed = e2e::ParseOperation(line);
    const std::string& op = parsed.word;
    const std::string& arg = parsed.arg;
    ChatClient& c = client_;
    std::string result;
    if (op == "room") result = c.FindChatRoom().get().IsNull() ? "none" : "found";
    else if (op == "title") result = c.ChatRoomTitle();
    else if (op == "line") result = c.LastChatLine();
    else if (op == "clear") c.ClearTranscript();
    else if (op == "send") c.SendChat(arg);
    else if (op == "members") result = Joined(c.RoomMemberNames());
    else if (op == "ejected") result = Joined(c.EjectedMemberNames());
    else if (op == "count") result = std::to_string(c.RoomMemberCount());
    else if (op == "eject") result = c.EjectMember(arg);
    else if (op == "uneject") result = c.UnejectMember(arg);
    else if (op == "ignore") {
      if (c.ToggleMemberIgnore(arg) == IgnoreOutcome::InputBoxMissing) windows_.ShowMessageBox("Error: Cannot find window");
    }
    else if (op == "owner") result = c.IsRoomOwner() ? "yes" : "no";
    else if (op == "keyword") c.OpenKeyword(arg);
    else if (op == "im-on") SetInstantMessages(c, true);
    else if (op == "im-off") SetInstantMessages(c, false);
    else if (op == "close-im") c.CloseInstantMessage();
    else if (op == "close-chat") c.CloseChatRoom();
    else if (op == "leave") c.LeaveChatRoom();
    else if (op == "welcome") result = c.FindWelcomeWindow().get().IsNull() ? "none" : "found";
    else if (op == "hide-welcome") c.HideClientWindow(c.FindWelcomeWindow());
    else if (op == "show-welcome") c.ShowClientWindow(c.FindWelcomeWindow());
    else if (op == "name") result = c.UserScreenName();
    else if (op == "glyph") c.CloseToolbarGlyph();
    else if (op == "modal") result = c.DismissClientModal() ? "true" : "false";
    else if (op == "pause") {
      if (parsed.seconds) loop_.Pause(*parsed.seconds);
      else result = "not a number";
    } else if (op == "tick-cost") {
      if (parsed.rounds) result = TickCost(client_, *parsed.rounds);
      else result = "not a number";
    } else if (op == "looks") {
      result = std::to_string(client_.transcript().Looks());
    } else if (op == "lines") {
      trace_lines_ = arg != "off";
      if (ProgramHost::Parts* parts = host_.parts()) {
        if (trace_lines_) parts->chat_lines().Start();
        else parts->chat_lines().Stop();
      }
    } else {
      result = "unknown operation";
    }
    log_.Write("op: " + line + " = [" + result + "]");
  }

  EventLoop& loop_;
  Options options_;
  e2e::EventLog& log_;
  RecordingWindows::Answers answers_;
  RecordingWindows windows_;
  Win32ChatClient client_;
  bool trace_lines_ = false;
  int own_tag_;  // the player's events outlive a program
  static constexpr Micros kSyncRetry = 1000;  // how soon a sync held back by a turn looks again
  ProgramHost host_;
  bool start_pending_ = false;
  bool quit_ = false;
};

Headless* g_headless = nullptr;

LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_COPYDATA && g_headless) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
    if (!data || data->dwData != e2e::kCommandTag) return 0;
    const std::string line(static_cast<const char*>(data->lpData), data->cbData);
    return g_headless->Command(line) ? 1 : 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

HWND CreateControlWindow(const std::string& name) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = ControlProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = e2e::kControlClass;
  RegisterClassA(&wc);
  return CreateWindowExA(0, e2e::kControlClass, name.c_str(), 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                         wc.hInstance, nullptr);
}

int Usage() {
  std::fprintf(stderr,
               "usage: vantors-headless --dir FOLDER [--log FILE] [--control NAME]"
               " [--prompt TEXT | --prompt-dismiss]...\n");
  return 2;
}

}  // namespace
}  // namespace vantors::win32

int main(int argc, char** argv) {
  using namespace vantors;
  using namespace vantors::win32;
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--prompt-dismiss") {
      options.answers.emplace_back(std::nullopt);
    } else if (i + 1 < argc && (arg == "--dir" || arg == "--log" || arg == "--control" || arg == "--prompt")) {
      const std::string value = argv[++i];
      if (arg == "--dir") options.dir = value;
      else if (arg == "--log") options.log = value;
      else if (arg == "--control") options.control = value;
      else options.answers.emplace_back(value);
    } else {
      return Usage();
    }
  }
  if (options.dir.empty()) return Usage();
  while (options.dir.size() > 1 && (options.dir.back() == '\\' || options.dir.back() == '/')) options.dir.pop_back();

  // A crash of the bot must end it, not wait for a dialog nobody will answer.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);

  e2e::EventLog log(options.log, "ab");
  MessageLoopBackend backend;
  EventLoop loop(backend);
  const std::string control = options.control;
  Headless headless(loop, std::move(options), log);
  g_headless = &headless;
  HWND control_window = nullptr;
  if (!control.empty()) {
    control_window = CreateControlWindow(control);
    if (!control_window) return 1;
  }
  for (;;) {
    try {
      if (control.empty() && !headless.Running()) headless.StartProgram();
      headless.StartIfPending();
      loop.PumpUntil(kNever);
    } catch (const ProgramEnded&) {
      headless.AfterProgramEnded();
      // Alone, the program's end is the end; driven, the player says when.
      if (control.empty() || headless.QuitRequested()) break;
    }
  }
  g_headless = nullptr;
  if (control_window) DestroyWindow(control_window);
  return 0;
}
