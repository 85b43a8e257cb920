#include "client/chat_line_consumers.h"

#include <utility>

namespace vantors {

int ChatLineConsumers::Add(Handler handler, Handler dropped) {
  auto consumer = std::make_shared<Consumer>();
  consumer->handler = std::move(handler);
  consumer->dropped = std::move(dropped);
  consumers_[next_id_] = std::move(consumer);
  return next_id_++;
}

ChatLineConsumers::~ChatLineConsumers() {
  // Events of lines not yet handed over may outlive the source.
  for (const auto& [id, consumer] : consumers_) consumer->removed = true;
}

void ChatLineConsumers::Remove(int id) {
  const auto it = consumers_.find(id);
  if (it == consumers_.end()) return;
  it->second->removed = true;
  it->second->waiting.clear();
  consumers_.erase(it);
}

void ChatLineConsumers::Deliver(const std::string& sender, const std::string& text) {
  for (const auto& entry : consumers_) {
    const std::shared_ptr<Consumer>& consumer = entry.second;
    ++consumer->posted;
    loop_.PostSameInstant(loop_.Now(), tag_,
               [consumer, epoch = consumer->epoch, line = Line{sender, text, loop_.Now()}, said_at = said_at_] {
                 // An event of before the source stopped was counted no more.
                 if (consumer->epoch == epoch) --consumer->posted;
                 Offer(consumer, epoch, line, *said_at);
               });
  }
}

void ChatLineConsumers::Offer(const std::shared_ptr<Consumer>& consumer, std::uint64_t epoch, Line line,
                              Micros& said_at) {
  Consumer& c = *consumer;
  if (c.removed || c.epoch != epoch) return;
  // Behind a line that already waits, or too deep: the line waits its turn.
  if (c.running >= kMaxNesting || !c.waiting.empty()) {
    c.waiting.push_back(std::move(line));
    if (c.waiting.size() > kQueueBound) {
      const Line oldest = std::move(c.waiting.front());
      c.waiting.pop_front();
      if (c.dropped) c.dropped(oldest.sender, oldest.text);
    }
    return;
  }
  // The waiting lines are handed over, one after the other, by the line
  // that leaves the consumer idle: the outermost, once those that ran
  // inside its pause are done too. A line that is done deeper hands over
  // nothing, so the lines it ran inside go on at once.
  struct Running {
    int& count;
    explicit Running(int& n) : count(n) { ++count; }
    ~Running() { --count; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
  };
  for (;;) {
    {
      const Running running(c.running);
      struct SaidAt {
        Micros& at;
        Micros outer;
        SaidAt(Micros& a, Micros said) : at(a), outer(std::exchange(a, said)) {}
        ~SaidAt() { at = outer; }
        SaidAt(const SaidAt&) = delete;
        SaidAt& operator=(const SaidAt&) = delete;
      } said(said_at, line.said);
      c.handler(line.sender, line.text);
    }
    if (c.removed || c.epoch != epoch || c.waiting.empty() || c.running > 0) return;
    line = std::move(c.waiting.front());
    c.waiting.pop_front();
  }
}

void ChatLineConsumers::DropWaiting() {
  for (const auto& [id, consumer] : consumers_) {
    ++consumer->epoch;
    consumer->posted = 0;
    consumer->waiting.clear();
  }
}

std::size_t ChatLineConsumers::Waiting(int id) const {
  const auto it = consumers_.find(id);
  return it == consumers_.end() ? 0 : it->second->waiting.size();
}

std::size_t ChatLineConsumers::Unheard(int id) const {
  const auto it = consumers_.find(id);
  return it == consumers_.end() ? 0 : it->second->posted + it->second->waiting.size();
}

int ChatLineConsumers::Running(int id) const {
  const auto it = consumers_.find(id);
  return it == consumers_.end() ? 0 : it->second->running;
}

}  // namespace vantors
