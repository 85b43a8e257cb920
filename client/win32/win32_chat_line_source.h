#pragma once
// The operators' chat-line source on Windows: it follows the transcript
// control of the current chat room, looked at from a timer of the bot's loop
// through the look the whole bot shares, and raises OnChatLine(sender, text)
// once for every new line that has a sender, as an event of the loop, while
// it is started. Lines that were there when it started are not raised; a
// room window that opens later is followed from its first line.
//
// While lines are only added at the end, the source takes just what was
// added; when the transcript changed some other way (cleared, trimmed, a
// line replaced) it reads the text whole, once, and aligns it with what it
// had (client/transcript_follower.h), so identical lines and having no room
// at all are taken in stride.
#include <map>
#include <set>
#include <string>

#include "base/event_loop.h"
#include "client/chat_line_source.h"
#include "client/shared_transcript.h"
#include "client/transcript_follower.h"

namespace vantors::win32 {

class Win32ChatLineSource : public ChatLineSource {
 public:
  static constexpr Micros kPollInterval = 50'000;

  // Events are posted under `tag`, which nothing else may use: stopping the
  // source cancels the lines not yet delivered.
  Win32ChatLineSource(EventLoop& loop, SharedTranscript& transcript, int tag, Micros poll_interval = kPollInterval);
  ~Win32ChatLineSource() override;
  Win32ChatLineSource(const Win32ChatLineSource&) = delete;
  Win32ChatLineSource& operator=(const Win32ChatLineSource&) = delete;

  int AddConsumer(Handler handler, Handler dropped = {}) override {
    return consumers_.Add(std::move(handler), std::move(dropped));
  }
  void RemoveConsumer(int id) override { consumers_.Remove(id); }
  void Start() override;
  void Stop() override;
  bool Started() const override { return started_; }
  Micros SaidAt() const override { return consumers_.SaidAt(); }
  std::size_t Unheard(int id) const override { return consumers_.Unheard(id); }

  // One look at the current room's transcript; raises what is new.
  void Poll();
  void LookNow() override { Poll(); }

 private:
  std::vector<std::string> NewLines();
  void Raise(const std::vector<std::string>& lines);

  EventLoop& loop_;
  SharedTranscript& transcript_;
  int tag_;
  Timer timer_;
  TranscriptWatch watch_;
  // The text of each followed window as far as it has been taken in.
  std::map<TranscriptWatch::WindowId, std::string> seen_;
  // Windows whose text must be read whole at the next look.
  std::set<TranscriptWatch::WindowId> resync_;
  bool started_ = false;
  ChatLineConsumers consumers_{loop_, tag_};
};

}  // namespace vantors::win32
