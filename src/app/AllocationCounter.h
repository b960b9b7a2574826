#pragma once

#include <cstdint>

namespace Vostremar::App {

// Heap allocations made by the calling thread so far, or -1 when the binary does not count
// them (only the game executable replaces the global allocator with a counting one).
[[nodiscard]] std::int64_t AllocationCount();

// While on, every allocation of the calling thread also writes its size and call stack to
// stderr (the stress run's --trace-allocations, to find what allocates in a measured frame).
// The stack's frames are the binary's addresses: `addr2line -f -C -e build/vostremar 0x...` names them.
// Does nothing in binaries that do not count.
void TraceAllocations(bool on);

} // namespace Vostremar::App
