#pragma once

#include <cstdint>

namespace Vostremar::App {

// Heap allocations made by the process so far, or -1 when the binary does not count them
// (only the game executable replaces the global allocator with a counting one).
[[nodiscard]] std::int64_t AllocationCount();

} // namespace Vostremar::App
