#include "base/win32/message_loop.h"

#include <mmsystem.h>

namespace vantors::win32 {

MessageLoopBackend::MessageLoopBackend() {
  QueryPerformanceFrequency(&frequency_);
  QueryPerformanceCounter(&start_);
  // Waits of a millisecond need the system timer at its finest.
  timeBeginPeriod(1);
}

MessageLoopBackend::~MessageLoopBackend() { timeEndPeriod(1); }

Micros MessageLoopBackend::Now() const {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  const long long ticks = now.QuadPart - start_.QuadPart;
  const long long freq = frequency_.QuadPart;
  return static_cast<Micros>((ticks / freq) * 1000000 + (ticks % freq) * 1000000 / freq);
}

void MessageLoopBackend::DeliverReady() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      quit_ = true;
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void MessageLoopBackend::WaitUntil(Micros deadline) {
  DWORD timeout = INFINITE;
  if (deadline != kNever) {
    const Micros left = deadline - Now();
    if (left <= 0) return;
    timeout = static_cast<DWORD>((left + 999) / 1000);
  }
  // MWMO_INPUTAVAILABLE: return at once when messages are already queued,
  // not only when new ones arrive.
  MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

}  // namespace vantors::win32
