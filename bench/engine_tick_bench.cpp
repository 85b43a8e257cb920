// The owner engine's tick when nothing is new, on the in-memory client: with
// transcripts of different lengths (the tick must not grow with the length),
// and with the bot's own echoed line last, which is the owner's name on a
// line that holds no command (it must cost about what a member's line does).
#include <benchmark/benchmark.h>

#include "base/virtual_clock.h"
#include "client/fake/fake_chat_line_source.h"
#include "client/fake/fake_client.h"
#include "commands/owner_engine.h"
#include "commands/standard_features.h"
#include "core/announce.h"
#include "core/bot.h"
#include "ui/fake/recording_windows.h"

namespace vantors {
namespace {

enum class LastSpeaker { Member, Bot };

void RunEngineTicks(benchmark::State& st, LastSpeaker last) {
  VirtualClock backend;
  EventLoop loop(backend);
  FakeClient client(loop, [](const std::string&) {});
  client.SignOn("Owner");
  client.OpenRoom("lobby");
  // Fill the transcript with lines of other members up to the wanted size.
  const auto wanted = static_cast<std::size_t>(st.range(0));
  std::size_t size = 0;
  for (int i = 0; size < wanted; ++i) {
    std::string line = "Member" + std::to_string(i % 23) + ":  just chatting along, nothing for the bot";
    size += line.size() + 1;
    client.AddTranscriptLine(line);
  }
  if (last == LastSpeaker::Bot) {
    Announce(client, "<font color=#666666><u>Bob</u><font color=#000001> has been ejected (<b><font color=#666666>"
                     "12<font color=#000001></b>).");
  }
  RecordingWindows::Answers answers;
  RecordingWindows windows([](const std::string&) {}, answers);
  FakeChatLineSource lines(loop, client, loop.NewTag());
  Bot bot(BotPorts{loop, client, windows, lines, "/nonexistent"}, ComposeStandardFeatures);
  OwnerEngine& engine = bot.Get<OwnerEngine>();
  for (auto _ : st) engine.Tick();
  st.SetLabel(std::to_string(size) + " bytes of transcript");
}

void BM_EngineTickNothingNew(benchmark::State& st) { RunEngineTicks(st, LastSpeaker::Member); }
BENCHMARK(BM_EngineTickNothingNew)->Arg(1 << 10)->Arg(32767)->Arg(1 << 20);

void BM_EngineTickOnEchoedLine(benchmark::State& st) { RunEngineTicks(st, LastSpeaker::Bot); }
BENCHMARK(BM_EngineTickOnEchoedLine)->Arg(1 << 10);

}  // namespace
}  // namespace vantors
