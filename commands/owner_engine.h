#pragma once
// The owner command engine: every 10 ms it runs the owner's next command
// line, once. It hears every line of the room through the chat-line source
// and keeps the owner's command lines in order until it gets to them, so a
// command is not lost when other lines come after it before the engine
// looks, or while the bot is busy; it also reads the transcript's last line
// at each tick. A command there that it has not heard yet (a source that
// looks less often than the engine ticks) makes the source look at once:
// the lines it then raises come first, in the order they were said, this
// one among them. Only a line the source has nothing before runs from the
// transcript ahead of its delivery, which is then not run again.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "base/event_loop.h"
#include "client/chat_client.h"
#include "core/feature.h"

namespace vantors {

class Bot;

class OwnerEngine : public Feature {
 public:
  // At most this many of the owner's lines wait for the engine; past it the
  // oldest is dropped and journaled.
  static constexpr std::size_t kMaxWaiting = 256;

  // The engine ticks from the moment it is made.
  explicit OwnerEngine(Bot& bot);

  // One tick (Form1.Timer1).
  void Tick();
  bool Running() const { return timer_.Enabled(); }
  void SetRunning(bool on) { timer_.SetEnabled(on); }

  // The line that is last at the start was said before it.
  void Started(const LastLine& last) override;
  void HearChatLine(const std::string& sender, const std::string& text) override;
  std::string_view ChatLineHearer() const override { return "owner engine"; }

  // Hears the text of each command line of the user's just before it runs
  // (the soak holds that none is lost, none runs twice).
  using RunListener = std::function<void(const std::string& text)>;
  void SetRunListener(RunListener listener) { run_listener_ = std::move(listener); }

 private:
  struct Heard {
    std::string sender;
    std::string text;
    // Which line heard it is (counted from 1), for the newest one's place.
    std::uint64_t number = 0;
  };
  // Whether the last line, as split, is the newest line heard: as it was
  // delivered, or grown in place since (the source raised its first piece).
  bool IsNewestHeard(const LastLine& line, const ChatLine& split) const;
  // Runs `line` (sender and text) when it is a command of the user's.
  void Run(const Heard& line, const std::string& user);

  Bot& bot_;
  // The transcript line the engine last acted on.
  LineId acted_ = 0;
  // What the engine last examined: the line (its identity names its text:
  // a line that reads differently is another line), and the gate and the
  // user's screen name it read it with. While all of them stay as they
  // were, so does the outcome (no command of the owner's, or one acted on),
  // and the tick looks no further.
  struct Examined {
    LineId id = 0;
    bool gate_open = true;
    std::string user;
  } examined_;
  // The user's command lines the source delivered, oldest first, not yet run.
  std::deque<Heard> waiting_;
  // The newest line the source delivered, of any sender: a last line that
  // reads as it does has been heard (and is waiting or has run).
  std::optional<Heard> newest_;
  std::uint64_t heard_count_ = 0;
  // Lines the tick ran from the last line before the source delivered them:
  // when it does, they are not run again.
  std::deque<Heard> ran_ahead_;
  RunListener run_listener_;
  Timer timer_;
};

}  // namespace vantors
