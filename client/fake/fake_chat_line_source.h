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

  int AddConsumer(Handler handler, Handler dropped = {}) override {
    return consumers_.Add(std::move(handler), std::move(dropped));
  }
  void RemoveConsumer(int id) override { consumers_.Remove(id); }
  void Start() override { started_ = true; }
  void Stop() override {
    started_ = false;
    consumers_.DropWaiting();
  }
  bool Started() const override { return started_; }
  Micros SaidAt() const override { return consumers_.SaidAt(); }
  std::size_t Unheard(int id) const override { return consumers_.Unheard(id); }

 private:
  void OnLine(const std::string& line);

  EventLoop& loop_;
  FakeClient& client_;
  int tag_;
  int listener_;
  bool started_ = false;
  ChatLineConsumers consumers_{loop_, tag_};
};

}  // namespace vantors
