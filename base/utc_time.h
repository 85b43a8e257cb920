#pragma once
// Absolute times as whole seconds since 1970-01-01 00:00:00 UTC, and their
// text "YYYY-MM-DDTHH:MM:SSZ", for what must outlive a restart (when a ban
// ends) and read the same in any time zone.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vantors {

using EpochSeconds = std::int64_t;

// Reads the wall clock's seconds now.
using UtcClock = std::function<EpochSeconds()>;

// The seconds since 1970 of a civil date and time (proleptic Gregorian).
EpochSeconds EpochOf(int year, int month, int day, int hour, int minute, int second);

// "2026-12-25T10:00:00Z".
std::string UtcText(EpochSeconds seconds);

// The seconds of such a text; none when it is not one (a field out of range
// included).
std::optional<EpochSeconds> ParseUtcText(std::string_view text);

}  // namespace vantors
