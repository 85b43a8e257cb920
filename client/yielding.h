#pragma once
// What a client operation that lets the bot's event loop run hands back.
//
// Such an operation walks the client's windows, pauses or waits, and gives
// the loop a turn there, so timers and chat lines may be handled in the
// middle of it, and they may use the client too. Whoever calls one must
// expect the room and the bot's own state to have moved on when it returns.
// The value converts to what the operation gives (nothing, for Yielding<void>).
#include <utility>

namespace vantors {

template <class T>
class Yielding {
 public:
  Yielding(T value) : value_(std::move(value)) {}  // NOLINT: a result converts both ways
  operator T() const& { return value_; }
  operator T() && { return std::move(value_); }
  const T& get() const { return value_; }
  friend bool operator==(const Yielding& a, const T& b) { return a.value_ == b; }

 private:
  T value_;
};

template <>
class Yielding<void> {};

}  // namespace vantors
