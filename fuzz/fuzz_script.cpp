// Any bytes as a scenario script: the parser accepts or refuses, never crashes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "scenario/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vantors::sim::ParseError error;
  (void)vantors::sim::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size), error);
  return 0;
}
