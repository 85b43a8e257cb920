#pragma once
// The interactive room's transcript file (--log FILE): every line the room
// shows, without styles, after the wall-clock time it was shown.
#include <cstdio>
#include <string>
#include <string_view>

namespace vantors::sim {

class RoomLog {
 public:
  RoomLog() = default;
  ~RoomLog();
  RoomLog(const RoomLog&) = delete;
  RoomLog& operator=(const RoomLog&) = delete;

  // Opens `path` for appending; otherwise `why` says why not.
  bool Open(const std::string& path, std::string& why);
  bool is_open() const { return file_ != nullptr; }

  // Appends "YYYY-MM-DD HH:MM:SS.mmm LINE" in local time.
  void Write(std::string_view line);

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace vantors::sim
