#pragma once
// The bytes the program holds on the heap right now, counted by the soak
// programs' own operator new and delete (heap_meter.cpp is linked into them
// alone). Counted, not sampled from the system, so the same run gives the
// same figure on every machine and under the sanitizers.
#include <cstddef>

namespace vantors::soak {

std::size_t HeapBytesInUse();

}  // namespace vantors::soak
