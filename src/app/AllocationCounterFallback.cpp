#include "app/AllocationCounter.h"

namespace Vostremar::App {

// Binaries other than the game (the tests) do not count their allocations.
__attribute__((weak)) std::int64_t AllocationCount() { return -1; }
__attribute__((weak)) void TraceAllocations(bool) {}

} // namespace Vostremar::App
