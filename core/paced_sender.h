#pragma once
// The bot's own lines paced (PACE=LINES/SECONDS): never more than LINES go
// out in any SECONDS, as chat services cut off a user who sends faster. A
// line that the window allows goes out at once; others wait in one queue,
// answers to commands before the automatic rules' announcements, and go out
// as the window frees. While announcements of acts of one kind wait, they
// merge into one line. The queue is bounded: past it the oldest automatic
// announcement is dropped (and the caller told, to journal it). Acts are
// never held back by the queue; only their announcements wait.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "base/event_loop.h"
#include "core/act_announcement.h"
#include "storage/extras_settings.h"

namespace vantors {

class PacedSender {
 public:
  using Send = std::function<void(const std::string& body)>;
  // A line that was dropped: its body and the members it named (none for an
  // answer).
  using Dropped = std::function<void(const std::string& body, const std::vector<std::string>& names)>;

  // The longest body a merged line may have: a chat line the client takes.
  static constexpr std::size_t kMaxMergedBody = 900;

  PacedSender(EventLoop& loop, PaceSettings settings, Send send, Dropped dropped);
  ~PacedSender();
  PacedSender(const PacedSender&) = delete;
  PacedSender& operator=(const PacedSender&) = delete;

  bool On() const { return settings_.On(); }

  // A line that answers a command (and every other line of the bot that is
  // not an automatic act's); its ticket, for Sent.
  std::uint64_t Answer(std::string body);
  // An automatic rule's announcement of an act.
  void Act(ActAnnouncement act);

  // Whether the answer of `ticket` has gone out (or was dropped).
  bool Sent(std::uint64_t ticket) const;
  // Sends what the window lets out now. A handler that waits for its answer
  // drains the queue itself, so the queue moves even while the loop is
  // nested too deep to run the sender's own event.
  void Drain();
  // When the window next lets a line out (now when it does already).
  Micros NextFree();
  std::size_t Waiting() const { return queue_.size(); }

 private:
  struct Item {
    bool answer = false;
    std::uint64_t ticket = 0;  // answers
    std::string body;          // answers
    ActAnnouncement act;  // acts
  };

  bool WindowFree(Micros now);
  void SendNow(const std::string& body);
  void Schedule();
  void KeepWithinBound();

  EventLoop& loop_;
  PaceSettings settings_;
  Send send_;
  Dropped dropped_;
  int tag_;
  std::deque<Micros> sent_at_;  // when the lines of the last window went out, oldest first
  std::deque<Item> queue_;      // answers first, then acts, each in the order they came
  std::uint64_t last_ticket_ = 0;
  bool scheduled_ = false;
  bool draining_ = false;
};

}  // namespace vantors
