#include "core/local_time.h"

#include <chrono>
#include <cstdio>

namespace vantors {

LocalTime EpochTime(Micros elapsed) {
  using namespace std::chrono;
  const auto since = floor<milliseconds>(microseconds(elapsed < 0 ? 0 : elapsed));
  const sys_time<milliseconds> at = sys_days{year{2000} / January / 1} + since;
  const auto day_start = floor<days>(at);
  const year_month_day date{day_start};
  const hh_mm_ss<milliseconds> clock{at - day_start};
  LocalTime out;
  out.year = static_cast<int>(date.year());
  out.month = static_cast<int>(static_cast<unsigned>(date.month()));
  out.day = static_cast<int>(static_cast<unsigned>(date.day()));
  out.hour = static_cast<int>(clock.hours().count());
  out.minute = static_cast<int>(clock.minutes().count());
  out.second = static_cast<int>(clock.seconds().count());
  out.millisecond = static_cast<int>(clock.subseconds().count());
  return out;
}

std::string LocalTimeText(const LocalTime& t) {
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", t.year, t.month, t.day, t.hour, t.minute,
                t.second, t.millisecond);
  return text;
}

}  // namespace vantors
