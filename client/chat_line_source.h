#pragma once
// The source of the room's chat lines: each consumer hears (sender, text)
// once per new line of the current room, on the bot's thread, while the
// source is started. Every source hands its lines over through
// ChatLineConsumers, so a flood queues for each consumer instead of nesting
// its handlers without end (client/chat_line_consumers.h).
#include <cstddef>
#include <string>

#include "client/chat_line_consumers.h"

namespace vantors {

class ChatLineSource {
 public:
  using Handler = ChatLineConsumers::Handler;
  virtual ~ChatLineSource() = default;

  // Adds a consumer; `dropped`, when given, hears each line its full queue
  // dropped. Returns the number that removes it.
  virtual int AddConsumer(Handler handler, Handler dropped = {}) = 0;
  virtual void RemoveConsumer(int id) = 0;

  virtual void Start() = 0;
  // The lines waiting in the consumers' queues go with it.
  virtual void Stop() = 0;
  virtual bool Started() const = 0;
  // While a line is being delivered: when the source took it in, on the
  // loop's clock. A busy bot gets to a line late (a line that waited in a
  // consumer's queue, later still); what counts lines over time counts them
  // by this.
  virtual Micros SaidAt() const = 0;

  // Looks at the room now, as the source's own next look would: the lines
  // new since its last look are taken in and their events posted, and
  // nothing else runs. A source that raises each line as it comes has
  // nothing to do.
  virtual void LookNow() {}
  // How many lines raised for the consumer `id` it has not heard yet: their
  // events are still to run, or they wait in its queue.
  virtual std::size_t Unheard(int id) const = 0;
};

}  // namespace vantors
