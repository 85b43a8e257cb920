// The yardstick of the idle measurements: a bare program that does nothing
// but wake every 10 ms, as the bot's engine timer does. Its CPU share in the
// same Wine prefix and the same run is what the bot's idle figures are
// divided by, so the ratios say what the bot costs beyond being awake.
// Usage: idle-ticker.exe SECONDS (runs that long, then ends; default 60).
#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv) {
  const long seconds = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 60;
  timeBeginPeriod(1);
  const DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
  DWORD next = GetTickCount();
  while (static_cast<LONG>(end - GetTickCount()) > 0) {
    next += 10;
    const LONG wait = static_cast<LONG>(next - GetTickCount());
    MsgWaitForMultipleObjectsEx(0, nullptr, wait > 0 ? static_cast<DWORD>(wait) : 0, QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  timeEndPeriod(1);
  return 0;
}
