#pragma once
// The chat-line source over the in-memory client: every line the transcript
// gets is raised once, as an event of the loop, while the source is started.
#include "client/chat_line_source.h"
#include "client/fake/fake_client.h"

namespace vantors {

class FakeChatLineSource : public ChatLineSource {
 public:
  // Events are posted under `tag`, so they can be cancelled with the program.
  FakeChatLineSource(EventLoop& loop, FakeClient& client, int tag);
  ~FakeChatLineSource() override;
  FakeChatLineSource(const FakeChatLineSource&) = delete;
  FakeChatLineSource& operator=(const FakeChatLineSource&) = delete;

  void SetHandler(Handler handler) override { handler_ = std::move(handler); }
  void Start() override { started_ = true; }
  void Stop() override { started_ = false; }
  bool Started() const override { return started_; }
  Micros SaidAt() const override { return said_at_; }

 private:
  void OnLine(const std::string& line);

  EventLoop& loop_;
  FakeClient& client_;
  int tag_;
  int listener_;
  bool started_ = false;
  Micros said_at_ = 0;
  Handler handler_;
};

}  // namespace vantors
