#include "scenario/log_time.h"

namespace vantors::sim {

std::string FormatLogTime(std::int64_t micros) {
  if (micros < 0) micros = 0;
  const std::int64_t ms = micros / 1000;
  std::string frac = std::to_string(ms % 1000);
  frac.insert(0, 3 - frac.size(), '0');
  return std::to_string(ms / 1000) + "." + frac;
}

}  // namespace vantors::sim
