#include "client/fake/fake_chat_line_source.h"

#include "client/line_rules.h"

namespace vantors {

FakeChatLineSource::FakeChatLineSource(EventLoop& loop, FakeClient& client, int tag)
    : loop_(loop), client_(client), tag_(tag) {
  listener_ = client_.AddLineListener([this](const std::string& line) { OnLine(line); });
}

FakeChatLineSource::~FakeChatLineSource() {
  client_.RemoveLineListener(listener_);
  loop_.CancelPosted(tag_);
}

void FakeChatLineSource::OnLine(const std::string& line) {
  // Only lines with a sender are chat lines; the rest are the client's own.
  if (!started_ || line.find(':') == std::string::npos) return;
  const std::string sender = SenderOf(line);
  const std::string text = TextOf(line);
  consumers_.Deliver(sender, text);
}

}  // namespace vantors
