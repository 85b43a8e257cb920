// One second of virtual time with every timer running: the owner engine, both
// phrase scanners, both permanent watchers, the idle announcer, room
// recovery (every millisecond) and the client watch, in a room of 23 members,
// with 1,000 entries in each enforcement list. The time reported per
// iteration is the real time one virtual second costs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "base/virtual_clock.h"
#include "client/fake/fake_chat_line_source.h"
#include "client/fake/fake_client.h"
#include "core/bot.h"
#include "commands/standard_features.h"
#include "enforcement/idle_announcer.h"
#include "enforcement/permanent_watchers.h"
#include "enforcement/phrase_scanners.h"
#include "enforcement/room_recovery.h"
#include "tests/support/temp_folder.h"
#include "ui/fake/recording_windows.h"

namespace vantors {
namespace {

constexpr Micros kSecond = 1'000'000;

// Virtual time: waiting jumps the clock to the next thing due.
List Numbered(const std::string& stem, int count) {
  List list;
  for (int i = 0; i < count; ++i) list.push_back(stem + std::to_string(i));
  return list;
}

class BusyRoom {
 public:
  // `extras`: lines of prefs.ini's [extras] section; given, the bot starts
  // up from the settings file, so that they take effect.
  explicit BusyRoom(const char* extras = nullptr)
      : folder_("vantors-bench"),
        loop_(backend_),
        client_(loop_, [](const std::string&) {}),
        windows_([](const std::string&) {}, answers_),
        lines_(loop_, client_, loop_.NewTag()),
        bot_(nullptr) {
    client_.SignOn("Owner");
    client_.OpenRoom("lobby of the bench");
    client_.SetOwner(true);
    for (int i = 0; i < 22; ++i) client_.Join("Member" + std::to_string(i));
    for (int i = 0; i < 50; ++i) Chat();
    bot_ = std::make_unique<Bot>(BotPorts{loop_, client_, windows_, lines_, folder_.string()}, ComposeStandardFeatures);
    if (extras != nullptr) {
      std::ofstream(folder_.path() / "prefs.ini") << "[info]\r\nHANDLE=boss\r\nEJECTED=0\r\n[extras]\r\n" << extras << "\r\n";
      bot_->Start();
    }
    bot_->SetHandle("boss");
    BotLists& lists = bot_->lists();
    lists.Assign(ListId::AutoEject, Numbered("phrase number ", 1000));
    lists.Assign(ListId::AutoIgnore, Numbered("ignore phrase ", 1000));
    lists.Assign(ListId::PermEject, Numbered("Listed", 1000));
    lists.Assign(ListId::PermIgnore, Numbered("Ignored", 1000));
    bot_->Get<IdleAnnouncer>().GoIdle("bench");
    bot_->Get<RoomRecovery>().SetRunning(true);
    bot_->Get<AutoEjector>().SetRunning(true);
    bot_->Get<AutoIgnorer>().SetRunning(true);
    bot_->Get<PermanentEjector>().SetRunning(true);
    bot_->Get<PermanentIgnorer>().SetRunning(true);
  }
  ~BusyRoom() { bot_.reset(); }

  // A member's line that no phrase matches.
  void Chat() {
    client_.AddTranscriptLine("Member" + std::to_string(lines_said_ % 22) + ":  just chatting along, line " +
                              std::to_string(lines_said_));
    ++lines_said_;
  }

  void Say(const std::string& line) { client_.AddTranscriptLine(line); }

  // Ten lines and one guest coming and another going in the next second.
  void PlanBusySecond() {
    const Micros start = loop_.Now();
    for (int i = 1; i <= 10; ++i) loop_.Post(start + i * kSecond / 10 - 5'000, 7, [this] { Chat(); });
    loop_.Post(start + kSecond / 2, 7, [this] {
      if (guests_ > 0) client_.Part("Guest" + std::to_string(guests_ - 1));
      client_.Join("Guest" + std::to_string(guests_++));
    });
  }

  void RunOneSecond() { loop_.PumpUntil(loop_.Now() + kSecond); }
  const Bot& bot() const { return *bot_; }

 private:
  test_support::TempFolder folder_;
  VirtualClock backend_;
  EventLoop loop_;
  FakeClient client_;
  RecordingWindows::Answers answers_;
  RecordingWindows windows_;
  FakeChatLineSource lines_;
  std::unique_ptr<Bot> bot_;
  int lines_said_ = 0;
  int guests_ = 0;
};

// Nothing new in the room: every tick reads the same line and the same people.
// (The line is said again at the start of each second, so that the idle line
// the announcer sends once a minute does not stay the last one.)
void BM_EveryTimerQuietRoom(benchmark::State& st) {
  BusyRoom room;
  for (auto _ : st) {
    room.Say("Member1:  just chatting along, nothing for the bot");
    room.RunOneSecond();
  }
  st.SetLabel("real time per virtual second");
}
BENCHMARK(BM_EveryTimerQuietRoom)->Unit(benchmark::kMicrosecond);

// The last line is short ("lol"): every phrase is long enough to contain it,
// so each tick has to make sure the lists are still the ones it searched.
void BM_EveryTimerQuietRoomShortLine(benchmark::State& st) {
  BusyRoom room;
  for (auto _ : st) {
    room.Say("Member1:  lol");
    room.RunOneSecond();
  }
  st.SetLabel("real time per virtual second");
}
BENCHMARK(BM_EveryTimerQuietRoomShortLine)->Unit(benchmark::kMicrosecond);

// Ten new lines a second and one member coming and going.
void BM_EveryTimerBusyRoom(benchmark::State& st) {
  BusyRoom room;
  for (auto _ : st) {
    room.PlanBusySecond();
    room.RunOneSecond();
  }
  st.SetLabel("real time per virtual second");
}
BENCHMARK(BM_EveryTimerBusyRoom)->Unit(benchmark::kMicrosecond);

// The same three rooms with the bot started from a settings file, once with
// the classic whole-line phrase match and once with the loose one (and once
// with the flood guard on as well), so the ratios between them are measured
// in one run.
void BM_PhraseMatchQuietRoom(benchmark::State& st, const char* extras) {
  BusyRoom room(extras);
  for (auto _ : st) {
    room.Say("Member1:  just chatting along, nothing for the bot");
    room.RunOneSecond();
  }
  st.SetLabel("real time per virtual second");
}

void BM_PhraseMatchShortLine(benchmark::State& st, const char* extras) {
  BusyRoom room(extras);
  for (auto _ : st) {
    room.Say("Member1:  lol");
    room.RunOneSecond();
  }
  st.SetLabel("real time per virtual second");
}

void BM_PhraseMatchBusyRoom(benchmark::State& st, const char* extras) {
  BusyRoom room(extras);
  for (auto _ : st) {
    room.PlanBusySecond();
    room.RunOneSecond();
  }
  st.SetLabel("real time per virtual second");
}

// A new line every second whose words begin as every phrase of both lists
// does ("phrase number …", "ignore phrase …"), so the loose search tries
// each of them from those words and the exact one has a long line to
// compare.
void BM_PhraseMatchWordyRoom(benchmark::State& st, const char* extras) {
  BusyRoom room(extras);
  int said = 0;
  for (auto _ : st) {
    room.Say("Member1:  please ignore it, i said the phrase number " + std::to_string(said++ % 5000) + "x was not it");
    room.RunOneSecond();
  }
  st.SetLabel("real time per virtual second");
}

BENCHMARK_CAPTURE(BM_PhraseMatchQuietRoom, exact, "PHRASE_MATCH=exact")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PhraseMatchQuietRoom, loose, "PHRASE_MATCH=loose")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PhraseMatchShortLine, exact, "PHRASE_MATCH=exact")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PhraseMatchShortLine, loose, "PHRASE_MATCH=loose")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PhraseMatchBusyRoom, exact, "PHRASE_MATCH=exact")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PhraseMatchBusyRoom, loose, "PHRASE_MATCH=loose")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PhraseMatchWordyRoom, exact, "PHRASE_MATCH=exact")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PhraseMatchWordyRoom, loose, "PHRASE_MATCH=loose")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PhraseMatchBusyRoom, loose_and_flood, "PHRASE_MATCH=loose\r\nFLOOD=20/10\r\nFLOOD_REPEAT=5")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vantors
