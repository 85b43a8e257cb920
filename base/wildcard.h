#pragma once
// Wildcard patterns in which "*" is any run of characters.
#include <string_view>

namespace vantors {

// Whether `text` matches `pattern`, compared exactly.
bool WildcardMatch(std::string_view text, std::string_view pattern);

}  // namespace vantors
