#pragma once
// The operators' chat-line source on Windows: it follows the transcript
// control of the current chat room, read from a timer of the bot's loop, and
// raises OnChatLine(sender, text) once for every new line that has a sender,
// as an event of the loop, while it is started. Lines that were there when it
// started are not raised; a room window that opens later is followed from its
// first line; clearing or trimming the transcript, identical lines and having
// no room at all are taken in stride (client/transcript_follower.h).
#include "base/event_loop.h"
#include "client/chat_line_source.h"
#include "client/transcript_follower.h"

namespace vantors::win32 {

class Win32ChatLineSource : public ChatLineSource {
 public:
  static constexpr Micros kPollInterval = 50'000;

  // Events are posted under `tag`, which nothing else may use: stopping the
  // source cancels the lines not yet delivered.
  Win32ChatLineSource(EventLoop& loop, int tag, Micros poll_interval = kPollInterval);
  ~Win32ChatLineSource() override;
  Win32ChatLineSource(const Win32ChatLineSource&) = delete;
  Win32ChatLineSource& operator=(const Win32ChatLineSource&) = delete;

  void SetHandler(Handler handler) override { handler_ = std::move(handler); }
  void Start() override;
  void Stop() override;
  bool Started() const override { return started_; }

  // One read of the current room's transcript; raises what is new.
  void Poll();

 private:
  EventLoop& loop_;
  int tag_;
  Timer timer_;
  TranscriptWatch watch_;
  bool started_ = false;
  Handler handler_;
};

}  // namespace vantors::win32
