// The owner engine's tick when nothing is new, on the in-memory client, with
// transcripts of different lengths: the tick must not grow with the length.
#include <benchmark/benchmark.h>

#include "base/virtual_clock.h"
#include "client/fake/fake_chat_line_source.h"
#include "client/fake/fake_client.h"
#include "core/bot.h"
#include "commands/bot_handlers.h"
#include "commands/owner_engine.h"
#include "ui/fake/recording_windows.h"

namespace vantors {
namespace {

void BM_EngineTickNothingNew(benchmark::State& st) {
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
  RecordingWindows::Answers answers;
  RecordingWindows windows([](const std::string&) {}, answers);
  FakeChatLineSource lines(loop, client, loop.NewTag());
  Bot bot(BotPorts{loop, client, windows, lines, "/nonexistent"}, StandardHandlers());
  for (auto _ : st) OwnerEngineTick(bot);
  st.SetLabel(std::to_string(size) + " bytes of transcript");
}
BENCHMARK(BM_EngineTickNothingNew)->Arg(1 << 10)->Arg(32767)->Arg(1 << 20);

}  // namespace
}  // namespace vantors
