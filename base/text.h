#pragma once
// Text helpers shared by every part of the bot. Text is UTF-8 inside the
// program; the only letters that change case are ASCII and the accented
// capitals of the Western code page, so lowercasing keeps the byte length.
#include <cstddef>
#include <string>
#include <string_view>

namespace vantors {

// Lowercases ASCII letters and the accented capitals of code page 1252.
std::string Lowercase(std::string_view text);

// Every occurrence of `find` replaced by `replacement`, left to right,
// exact comparison. An empty `find` changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement);

// Every occurrence of `find`, found without regard to case, replaced by
// `replacement`; the rest keeps its case. The search goes on after each
// inserted replacement. An empty `find` changes nothing. `replaced`, when
// given, is set to the number of replacements made (the bot gives its event
// loop a turn for each).
std::string ReplaceText(std::string_view text, std::string_view find, std::string_view replacement,
                        std::size_t* replaced = nullptr);

// Whether lowercase(haystack) contains lowercase(needle); an empty needle is
// contained in everything.
bool ContainsIgnoreCase(std::string_view haystack, std::string_view needle);

// Whether the two texts are equal without regard to case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Decimal text of a number, no sign for non-negative values, no leading zeros.
std::string Decimal(long long value);

// The number that the leading digits of `text` spell (after leading spaces and
// an optional sign); 0 when there are none. Saturates instead of overflowing.
long long LeadingNumber(std::string_view text);

}  // namespace vantors
