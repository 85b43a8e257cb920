#include "core/paced_sender.h"

#include <algorithm>

namespace vantors {

PacedSender::PacedSender(EventLoop& loop, PaceSettings settings, Send send, Dropped dropped)
    : loop_(loop), settings_(settings), send_(std::move(send)), dropped_(std::move(dropped)), tag_(loop.NewTag()) {}

PacedSender::~PacedSender() { loop_.CancelPosted(tag_); }

bool PacedSender::WindowFree(Micros now) {
  const Micros window = SecondsToMicros(settings_.seconds);
  while (!sent_at_.empty() && sent_at_.front() <= now - window) sent_at_.pop_front();
  return static_cast<int>(sent_at_.size()) < settings_.lines;
}

void PacedSender::SendNow(const std::string& body) {
  sent_at_.push_back(loop_.Now());
  send_(body);
}

std::uint64_t PacedSender::Answer(std::string body) {
  const std::uint64_t ticket = ++last_ticket_;
  if (!On() || (queue_.empty() && WindowFree(loop_.Now()))) {
    SendNow(body);
    return ticket;
  }
  // After the answers already waiting, before every act.
  const auto first_act = std::find_if(queue_.begin(), queue_.end(), [](const Item& item) { return !item.answer; });
  queue_.insert(first_act, Item{true, ticket, std::move(body), {}});
  KeepWithinBound();
  Schedule();
  return ticket;
}

void PacedSender::Act(ActAnnouncement act) {
  if (!On() || (queue_.empty() && WindowFree(loop_.Now()))) return SendNow(ActAnnouncementBody(act));
  for (Item& item : queue_) {
    if (item.answer || !item.act.SameKindAs(act)) continue;
    ActAnnouncement merged = item.act;
    merged.Merge(act);
    if (ActAnnouncementBody(merged).size() > kMaxMergedBody) continue;
    item.act = std::move(merged);
    return;
  }
  queue_.push_back(Item{false, 0, {}, std::move(act)});
  KeepWithinBound();
  Schedule();
}

bool PacedSender::Sent(std::uint64_t ticket) const {
  return std::none_of(queue_.begin(), queue_.end(),
                      [ticket](const Item& item) { return item.answer && item.ticket == ticket; });
}

void PacedSender::KeepWithinBound() {
  const auto bound = static_cast<std::size_t>(std::max(settings_.queue, 1));
  while (queue_.size() > bound) {
    // The oldest automatic announcement goes; answers are dropped only when
    // nothing else waits.
    auto victim = std::find_if(queue_.begin(), queue_.end(), [](const Item& item) { return !item.answer; });
    if (victim == queue_.end()) victim = queue_.begin();
    const Item dropped = std::move(*victim);
    queue_.erase(victim);
    if (!dropped_) continue;
    if (dropped.answer) dropped_(dropped.body, {});
    else dropped_(ActAnnouncementBody(dropped.act), dropped.act.names);
  }
}

Micros PacedSender::NextFree() {
  const Micros now = loop_.Now();
  if (WindowFree(now) || sent_at_.empty()) return now;
  return std::max(now, sent_at_.front() + SecondsToMicros(settings_.seconds));
}

void PacedSender::Schedule() {
  if (scheduled_ || queue_.empty()) return;
  scheduled_ = true;
  loop_.Post(NextFree(), tag_, [this] {
    scheduled_ = false;
    Drain();
  });
}

void PacedSender::Drain() {
  // Sending may let the loop run (the Windows client types into the room);
  // a drain that starts meanwhile leaves the queue to this one.
  if (draining_) return;
  draining_ = true;
  while (!queue_.empty() && WindowFree(loop_.Now())) {
    Item item = std::move(queue_.front());
    queue_.pop_front();
    SendNow(item.answer ? item.body : ActAnnouncementBody(item.act));
  }
  draining_ = false;
  Schedule();
}

}  // namespace vantors
