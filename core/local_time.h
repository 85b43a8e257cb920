#pragma once
// The local time the journal stamps its lines with. The real program reads
// the system's local time; everywhere else the time is the loop's clock
// counted from a fixed epoch, so the same run stamps the same times.
#include <functional>
#include <string>

#include "base/event_loop.h"

namespace vantors {

struct LocalTime {
  int year = 2000;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

using LocalClock = std::function<LocalTime()>;

// 2000-01-01 00:00:00.000 plus `elapsed` (whole milliseconds, cut down).
LocalTime EpochTime(Micros elapsed);

// "YYYY-MM-DD HH:MM:SS.mmm".
std::string LocalTimeText(const LocalTime& time);

}  // namespace vantors
