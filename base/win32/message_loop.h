#pragma once
// The event loop's backend on Windows: the clock is the performance counter,
// waiting is MsgWaitForMultipleObjectsEx with the next timer's timeout, and
// outside events are the thread's window messages. WM_TIMER is not used: it
// is too coarse and unordered for the 1 ms and 10 ms timers.
#include <windows.h>

#include "base/event_loop.h"

namespace vantors::win32 {

class MessageLoopBackend : public LoopBackend {
 public:
  MessageLoopBackend();
  ~MessageLoopBackend() override;
  MessageLoopBackend(const MessageLoopBackend&) = delete;
  MessageLoopBackend& operator=(const MessageLoopBackend&) = delete;

  Micros Now() const override;
  // Dispatches every window message that is waiting, in a turn too.
  void DeliverReady() override;
  void DeliverReadyInTurn() override { DeliverReady(); }
  void WaitUntil(Micros deadline) override;

  // Whether WM_QUIT was seen (the desktop is ending the session, say).
  bool QuitReceived() const { return quit_; }

 private:
  LARGE_INTEGER frequency_{};
  LARGE_INTEGER start_{};
  bool quit_ = false;
};

}  // namespace vantors::win32
