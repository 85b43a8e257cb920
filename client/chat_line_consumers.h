#pragma once
// Where a chat-line source hands its lines to the features that hear them.
//
// A consumer that pauses while it handles a line lets the loop run, and the
// next line of a busy room then reaches it inside that pause, as it would in
// a normal room. That nesting is allowed only kMaxNesting levels deep: a line
// that finds the consumer that deep waits in the consumer's queue, and the
// waiting lines are handed over, in order, one at a time, once the consumer
// is done with the lines it was running. The
// queue holds at most kQueueBound lines; past that the oldest waiting line
// is dropped and the consumer is told. So however fast the room, a consumer
// runs at most kMaxNesting lines at once and keeps at most kQueueBound.
//
// Each consumer has a queue and a depth of its own, and each line reaches
// each consumer as an event of its own: one that pauses on a line never holds
// that line or the next back from another.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "base/event_loop.h"

namespace vantors {

class ChatLineConsumers {
 public:
  using Handler = std::function<void(const std::string& sender, const std::string& text)>;

  static constexpr int kMaxNesting = 4;
  static constexpr std::size_t kQueueBound = 64;

  // The lines' events are posted under `tag`, the source's.
  ChatLineConsumers(EventLoop& loop, int tag) : loop_(loop), tag_(tag) {}
  ~ChatLineConsumers();
  ChatLineConsumers(const ChatLineConsumers&) = delete;
  ChatLineConsumers& operator=(const ChatLineConsumers&) = delete;

  // Adds a consumer; `dropped`, when given, hears each line dropped from its
  // full queue. Returns the number that removes it.
  int Add(Handler handler, Handler dropped = {});
  // Removes a consumer; a line it is running goes on to its end, nothing
  // more is handed to it.
  void Remove(int id);

  // Hands one line to every consumer, in the order they were added: one
  // event of the loop for each, run as soon as the loop is pumped.
  void Deliver(const std::string& sender, const std::string& text);
  // The lines not yet handed over go, unheard and not reported (the source
  // was stopped).
  void DropWaiting();

  // While a line is being handed over: when it was delivered here, the
  // source's taking it in (a line that waited keeps its own time).
  Micros SaidAt() const { return *said_at_; }

  // How many lines wait for the consumer `id`, and how many it is running.
  std::size_t Waiting(int id) const;
  // How many lines delivered for the consumer `id` it has not heard yet:
  // those whose events are still to run and those waiting.
  std::size_t Unheard(int id) const;
  int Running(int id) const;

 private:
  struct Line {
    std::string sender;
    std::string text;
    Micros said = 0;
  };
  struct Consumer {
    Handler handler;
    Handler dropped;
    std::deque<Line> waiting;
    int running = 0;
    // Lines delivered whose events have not run yet.
    std::size_t posted = 0;
    bool removed = false;
    // Changes when the source stops: a line's event of before is stale.
    std::uint64_t epoch = 0;
  };

  static void Offer(const std::shared_ptr<Consumer>& consumer, std::uint64_t epoch, Line line, Micros& said_at);

  // Shared with the frames that are running a consumer's line, so removing
  // it under them is safe.
  std::map<int, std::shared_ptr<Consumer>> consumers_;
  int next_id_ = 1;
  EventLoop& loop_;
  int tag_;
  // The time of the line being handed over; a line handed over inside its
  // handler's pause has its own, and the outer one's comes back after.
  // Shared with the lines' events, which may outlive this.
  std::shared_ptr<Micros> said_at_ = std::make_shared<Micros>(0);
};

}  // namespace vantors
