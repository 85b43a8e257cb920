#include "core/flood_counter.h"

#include <algorithm>

#include "base/text.h"

namespace vantors {

namespace {

std::string KeyOf(std::string_view sender) {
  std::string key = Lowercase(sender);
  std::erase(key, ' ');
  return key;
}

}  // namespace

FloodCounter::Member* FloodCounter::Find(std::string_view key) {
  for (Member& m : members_) {
    if (m.key == key) return &m;
  }
  return nullptr;
}

const FloodCounter::Member* FloodCounter::Find(std::string_view key) const {
  for (const Member& m : members_) {
    if (m.key == key) return &m;
  }
  return nullptr;
}

FloodCounter::Member& FloodCounter::FindOrAdd(std::string key, Micros now) {
  if (Member* known = Find(key)) return *known;
  if (members_.size() >= kMaxMembers) {
    // A member being acted on is kept whatever the age of their last line.
    auto oldest = members_.end();
    for (auto it = members_.begin(); it != members_.end(); ++it) {
      if (!it->busy && (oldest == members_.end() || it->last_heard < oldest->last_heard)) oldest = it;
    }
    if (oldest != members_.end()) members_.erase(oldest);
  }
  members_.push_back(Member{std::move(key), {}, {}, 0, now, false, false});
  return members_.back();
}

std::optional<FloodTrip> FloodCounter::Count(const FloodLimits& limits, std::string_view sender,
                                             std::string_view text, Micros now) {
  Member& m = FindOrAdd(KeyOf(sender), now);
  m.last_heard = now;
  std::optional<FloodTrip> trip;
  if (limits.lines > 0 && limits.window > 0) {
    // Only lines less than the window old count; more than `lines` of them
    // are never needed.
    std::erase_if(m.times, [&](Micros t) { return now - t >= limits.window; });
    m.times.push_back(now);
    if (m.times.size() > static_cast<std::size_t>(limits.lines)) {
      trip = FloodTrip{FloodTrip::Kind::Lines, static_cast<int>(m.times.size()), now - m.times.front()};
    }
  }
  const std::string lowered = Lowercase(text);
  m.same_in_a_row = m.same_in_a_row > 0 && m.last_text == lowered ? m.same_in_a_row + 1 : 1;
  m.last_text = lowered;
  if (!trip && limits.repeat >= 2 && m.same_in_a_row >= limits.repeat) {
    trip = FloodTrip{FloodTrip::Kind::Repeats, m.same_in_a_row, 0};
  }
  if (trip) {
    // What tripped the guard is not counted again.
    m.times.clear();
    m.same_in_a_row = 0;
    m.last_text.clear();
  }
  return trip;
}

void FloodCounter::SetBusy(std::string_view sender, bool busy) {
  if (Member* m = Find(KeyOf(sender))) m->busy = busy;
}

bool FloodCounter::Busy(std::string_view sender) const {
  const Member* m = Find(KeyOf(sender));
  return m != nullptr && m->busy;
}

void FloodCounter::MarkObserved(std::string_view sender) {
  if (Member* m = Find(KeyOf(sender))) m->observed = true;
}

bool FloodCounter::WasObserved(std::string_view sender) const {
  const Member* m = Find(KeyOf(sender));
  return m != nullptr && m->observed;
}

}  // namespace vantors
