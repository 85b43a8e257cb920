#pragma once
// What the stand-in chat client and the headless bot share when a scenario is
// played across the two programs: the stand-in plays the script as the world
// and hands the commands that belong to the bot's side (start, restart,
// click, remove, state, prompt) to the bot's control window; both write their
// events with times counted from one moment of the performance counter, which
// every process of the desktop shares.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "scenario/log_time.h"

namespace vantors::win32::e2e {

// The headless bot's message-only control window; its caption is the name
// the stand-in gave on the bot's command line.
inline constexpr const char* kControlClass = "vantors-headless-control";
// WM_COPYDATA: dwData is this tag, lpData one command line in UTF-8.
inline constexpr ULONG_PTR kCommandTag = 0x56414E54;  // "VANT"
// The player's message-only window, which hears the answers to "sync ID
// WINDOW": this message, posted with wParam ID, once the bot has run (or come
// to a pause in) everything it was handed before.
inline constexpr const char* kPlayerClass = "vantors-standin-player";
inline constexpr UINT kSyncedMessage = WM_APP + 1;

// The performance counter now.
inline std::int64_t CounterNow() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

// Microseconds from `epoch` (a counter value) to now.
inline std::int64_t MicrosSince(std::int64_t epoch) {
  LARGE_INTEGER freq;
  QueryPerformanceFrequency(&freq);
  const std::int64_t ticks = CounterNow() - epoch;
  return ticks / freq.QuadPart * 1000000 + ticks % freq.QuadPart * 1000000 / freq.QuadPart;
}

// Sends one command to a control window; false when it was not taken.
inline bool SendCommand(HWND control, const std::string& line) {
  if (!control) return false;
  COPYDATASTRUCT data{};
  data.dwData = kCommandTag;
  data.cbData = static_cast<DWORD>(line.size());
  data.lpData = const_cast<char*>(line.data());
  DWORD_PTR result = 0;
  return SendMessageTimeoutA(control, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                             SMTO_NORMAL | SMTO_ABORTIFHUNG, 5000, &result) != 0 &&
         result == 1;
}

// An event log in the scenario log's form, each line stamped with the time
// since the common start and flushed at once (the other side reads it live).
class EventLog {
 public:
  // `mode` is "wb" to start a new log or "ab" to go on with one.
  EventLog(const std::string& path, const char* mode) {
    out_ = path.empty() ? stdout : std::fopen(path.c_str(), mode);
    if (!out_) out_ = stdout;
  }
  ~EventLog() {
    if (out_ != stdout) std::fclose(out_);
  }
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  void SetEpoch(std::int64_t epoch) { epoch_ = epoch; }
  // The time since the common start, as the log stamps it.
  std::int64_t MicrosSinceStart() const { return MicrosSince(epoch_); }
  void Write(const std::string& event) {
    const std::string line = vantors::sim::FormatLogTime(MicrosSince(epoch_)) + " " + event + "\n";
    std::fwrite(line.data(), 1, line.size(), out_);
    std::fflush(out_);
  }

 private:
  std::FILE* out_ = nullptr;
  std::int64_t epoch_ = CounterNow();
};

}  // namespace vantors::win32::e2e
