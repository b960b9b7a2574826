#pragma once

// A heap for the many small, short-lived objects of a scene (components above all): blocks
// are kept in free lists by size class and handed out again, so once a game has reached its
// working size, creating and destroying objects asks nothing of the system allocator. Blocks
// come from chunks taken as the high-water mark grows and are kept for the life of the process.
//
// Sizes above MaximumBlockSize go straight to the global operator new. Under AddressSanitizer
// every request does, so the sanitizer still sees each object's own lifetime.

#include <cstddef>
#include <cstdint>

namespace Engine::RecyclingHeap {

inline constexpr std::size_t BlockAlignment = 16;
inline constexpr std::size_t MaximumBlockSize = 1024;

// A block of at least size bytes, aligned to BlockAlignment. Throws std::bad_alloc.
[[nodiscard]] void* Allocate(std::size_t size);
// Gives back a block from Allocate; size must be the size it was asked for.
void Free(void* block, std::size_t size) noexcept;

// What the heap holds, for tests and the stress run.
struct Usage {
    std::size_t BlocksInUse = 0;
    std::size_t ChunkBytes = 0; // taken from the system so far (never given back)
};
[[nodiscard]] Usage CurrentUsage();

// True when Allocate recycles blocks (false in sanitizer builds, where it forwards).
[[nodiscard]] bool Recycles();

} // namespace Engine::RecyclingHeap
