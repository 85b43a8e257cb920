#include "base/duration.h"

#include <array>
#include <utility>

namespace vantors {

namespace {

constexpr std::int64_t kTenYears = 10LL * 365 * 86400;

constexpr std::array<std::pair<char, std::int64_t>, 4> kUnits = {{{'d', 86400}, {'h', 3600}, {'m', 60}, {'s', 1}}};

std::optional<std::int64_t> UnitSeconds(char unit) {
  for (const auto& [letter, seconds] : kUnits) {
    if (unit == letter || unit == letter - 'a' + 'A') return seconds;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::int64_t> ParseDuration(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::int64_t total = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    std::int64_t number = 0;
    const std::size_t digits_start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      number = number * 10 + (text[i] - '0');
      if (number > kTenYears) return std::nullopt;
      ++i;
    }
    if (i == digits_start || i == text.size()) return std::nullopt;
    const auto unit = UnitSeconds(text[i]);
    if (!unit) return std::nullopt;
    ++i;
    total += number * *unit;
    if (total > kTenYears) return std::nullopt;
  }
  if (total <= 0) return std::nullopt;
  return total;
}

std::string DurationText(std::int64_t seconds) {
  if (seconds <= 0) return "0s";
  std::string text;
  for (const auto& [letter, unit] : kUnits) {
    if (seconds >= unit) {
      text += std::to_string(seconds / unit);
      text += letter;
      seconds %= unit;
    }
  }
  return text;
}

}  // namespace vantors
