#include "sim/room_log.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

namespace vantors::sim {

RoomLog::~RoomLog() {
  if (file_) std::fclose(file_);
}

bool RoomLog::Open(const std::string& path, std::string& why) {
  file_ = std::fopen(path.c_str(), "a");
  if (!file_) {
    why = "cannot open the log '" + path + "': " + std::strerror(errno);
    return false;
  }
  return true;
}

void RoomLog::Write(std::string_view line) {
  if (!file_) return;
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char stamp[32];
  const std::size_t n = std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  std::fprintf(file_, "%.*s.%03d %.*s\n", static_cast<int>(n), stamp, static_cast<int>(millis),
               static_cast<int>(line.size()), line.data());
  // A line at a time, so the file can be followed while the room runs.
  std::fflush(file_);
}

}  // namespace vantors::sim
