#pragma once
// The time of an event in a scenario log: seconds with three decimals.
#include <cstdint>
#include <string>

namespace vantors::sim {

// "12.345" for 12 345 678 microseconds; a negative time shows as "0.000".
std::string FormatLogTime(std::int64_t micros);

}  // namespace vantors::sim
