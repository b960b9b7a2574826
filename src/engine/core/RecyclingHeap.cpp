// One free list per 16-byte size class, refilled a chunk at a time. A free block stores the
// next free block in its first bytes. A mutex keeps it correct for the odd object made off the
// main thread; the main thread is the only real user, so it is never contended.
#include "engine/core/RecyclingHeap.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_HEAP_FORWARDS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_HEAP_FORWARDS 1
#endif
#endif
#ifndef ENGINE_HEAP_FORWARDS
#define ENGINE_HEAP_FORWARDS 0
#endif

namespace Engine::RecyclingHeap {

namespace {

constexpr std::size_t ClassCount = MaximumBlockSize / BlockAlignment;
constexpr std::size_t ChunkBytesMinimum = 4096;
constexpr std::size_t BlocksPerChunkMinimum = 16;

struct FreeBlock {
    FreeBlock* Next;
};

// A chunk's first bytes link it to the chunk taken before it, so the heap needs no list of its
// own to keep them reachable.
struct alignas(BlockAlignment) ChunkHeader {
    ChunkHeader* Previous;
};

struct Heap {
    std::mutex Lock;
    std::array<FreeBlock*, ClassCount> Free {};
    ChunkHeader* LastChunk = nullptr;
    std::size_t BlocksInUse = 0;
    std::size_t ChunkBytes = 0;

    // Takes a fresh chunk for a size class and threads its blocks onto the free list.
    void Refill(std::size_t sizeClass)
    {
        const std::size_t blockSize = (sizeClass + 1) * BlockAlignment;
        const std::size_t blocks = std::max(BlocksPerChunkMinimum, ChunkBytesMinimum / blockSize);
        const std::size_t bytes = sizeof(ChunkHeader) + blocks * blockSize;
        auto* chunk = static_cast<ChunkHeader*>(::operator new(bytes, std::align_val_t {BlockAlignment}));
        chunk->Previous = LastChunk;
        LastChunk = chunk;
        ChunkBytes += bytes;
        auto* first = reinterpret_cast<std::byte*>(chunk + 1);
        for (std::size_t i = blocks; i-- > 0;) {
            auto* block = reinterpret_cast<FreeBlock*>(first + i * blockSize);
            block->Next = Free[sizeClass];
            Free[sizeClass] = block;
        }
    }
};

// Made once and never destroyed: objects may be freed by other static destructors at exit.
Heap& TheHeap()
{
    static Heap* heap = new Heap;
    return *heap;
}

std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / BlockAlignment; }

} // namespace

void* Allocate(std::size_t size)
{
    if (ENGINE_HEAP_FORWARDS || size > MaximumBlockSize)
        return ::operator new(size, std::align_val_t {BlockAlignment});
    Heap& heap = TheHeap();
    const std::size_t sizeClass = ClassOf(size);
    const std::lock_guard guard(heap.Lock);
    if (!heap.Free[sizeClass])
        heap.Refill(sizeClass);
    FreeBlock* block = heap.Free[sizeClass];
    heap.Free[sizeClass] = block->Next;
    ++heap.BlocksInUse;
    return block;
}

void Free(void* block, std::size_t size) noexcept
{
    if (!block)
        return;
    if (ENGINE_HEAP_FORWARDS || size > MaximumBlockSize) {
        ::operator delete(block, std::align_val_t {BlockAlignment});
        return;
    }
    Heap& heap = TheHeap();
    const std::size_t sizeClass = ClassOf(size);
    const std::lock_guard guard(heap.Lock);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->Next = heap.Free[sizeClass];
    heap.Free[sizeClass] = freed;
    --heap.BlocksInUse;
}

Usage CurrentUsage()
{
    Heap& heap = TheHeap();
    const std::lock_guard guard(heap.Lock);
    return {heap.BlocksInUse, heap.ChunkBytes};
}

bool Recycles() { return !ENGINE_HEAP_FORWARDS; }

} // namespace Engine::RecyclingHeap
