#pragma once
// Durations as the owner writes them in commands and settings: a whole number
// followed by a unit, s, m, h or d ("90s", "10m", "2h", "1d"), and runs of
// them ("1h30m"). Stored and compared as whole seconds.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantors {

// The seconds `text` stands for; none when it is not a duration (no unit, an
// unknown unit, nothing at all, zero, or more than ten years).
std::optional<std::int64_t> ParseDuration(std::string_view text);

// The shortest text ParseDuration reads back as `seconds`, largest unit
// first: 90 → "1m30s", 3600 → "1h", 0 → "0s".
std::string DurationText(std::int64_t seconds);

}  // namespace vantors
