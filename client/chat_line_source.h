#pragma once
// The operator channel's source of chat lines: one OnChatLine(sender, text)
// per new line of the current room, on the bot's thread, while started.
#include <functional>
#include <string>

namespace vantors {

class ChatLineSource {
 public:
  using Handler = std::function<void(const std::string& sender, const std::string& text)>;
  virtual ~ChatLineSource() = default;
  virtual void SetHandler(Handler handler) = 0;
  virtual void Start() = 0;
  virtual void Stop() = 0;
  virtual bool Started() const = 0;
};

}  // namespace vantors
