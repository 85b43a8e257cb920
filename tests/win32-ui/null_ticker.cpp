// The second yardstick of the idle measurements: the bare ticker's 10 ms
// wake-ups, each sending one WM_NULL to the stand-in client's transcript,
// the cheapest question one program can put to another's window. What it
// costs the desktop (itself, the stand-in, wineserver) is the cost of
// looking at the transcript at all, whatever is asked.
// Usage: null-ticker.exe SECONDS (runs that long, then ends; default 60).
#include <windows.h>

#include <cstdlib>

namespace {

// The room's transcript: the first "RICHCNTLREADONLY" of the first client
// window that has one.
HWND FindTranscript() {
  HWND mdi = FindWindowExA(FindWindowA("AOL Frame25", nullptr), nullptr, "MDIClient", nullptr);
  if (!mdi) return nullptr;
  for (HWND child = FindWindowExA(mdi, nullptr, "AOL Child", nullptr); child;
       child = FindWindowExA(mdi, child, "AOL Child", nullptr)) {
    if (HWND transcript = FindWindowExA(child, nullptr, "RICHCNTLREADONLY", nullptr)) return transcript;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  const long seconds = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 60;
  timeBeginPeriod(1);
  const DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
  DWORD next = GetTickCount();
  HWND transcript = nullptr;
  int sent = 0;
  while (static_cast<LONG>(end - GetTickCount()) > 0) {
    next += 10;
    const LONG wait = static_cast<LONG>(next - GetTickCount());
    MsgWaitForMultipleObjectsEx(0, nullptr, wait > 0 ? static_cast<DWORD>(wait) : 0, QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    if (!transcript || !IsWindow(transcript)) transcript = FindTranscript();
    DWORD_PTR result = 0;
    if (transcript && SendMessageTimeoutA(transcript, WM_NULL, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, 3000, &result)) {
      ++sent;
    }
  }
  timeEndPeriod(1);
  // How many it sent, for the bench to see that it reached the transcript.
  return sent > 0 ? 0 : 1;
}
