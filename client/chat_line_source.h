#pragma once
// The operator channel's source of chat lines: one OnChatLine(sender, text)
// per new line of the current room, on the bot's thread, while started.
#include <functional>
#include <string>

#include "base/event_loop.h"

namespace vantors {

class ChatLineSource {
 public:
  using Handler = std::function<void(const std::string& sender, const std::string& text)>;
  virtual ~ChatLineSource() = default;
  virtual void SetHandler(Handler handler) = 0;
  virtual void Start() = 0;
  virtual void Stop() = 0;
  virtual bool Started() const = 0;
  // While a line is being delivered: when the source took it in, on the
  // loop's clock. A busy bot gets to a line late; what counts lines over
  // time counts them by this.
  virtual Micros SaidAt() const = 0;
};

// Sets the time of the line being delivered for as long as its handler
// runs; a line delivered inside that handler's pause has its own.
class SaidAtScope {
 public:
  SaidAtScope(Micros& current, Micros said) : current_(current), outer_(current) { current_ = said; }
  ~SaidAtScope() { current_ = outer_; }
  SaidAtScope(const SaidAtScope&) = delete;
  SaidAtScope& operator=(const SaidAtScope&) = delete;

 private:
  Micros& current_;
  Micros outer_;
};

}  // namespace vantors
