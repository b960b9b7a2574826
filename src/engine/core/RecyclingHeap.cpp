// One free list per 16-byte size class; when it is empty, blocks are cut from the class's
// current chunk, and a new chunk is taken when that is used up. Each new chunk of a class is as
// big as all the class holds already (a vector's growth), so a working size that wanders above
// its last high mark seldom needs one; blocks are cut only when first
// needed, so the untouched rest of a chunk costs no resident memory. A free block stores the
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
constexpr std::size_t ChunkBytesMinimum = 16 * 1024;
constexpr std::size_t BlocksPerChunkMinimum = 16;

struct FreeBlock {
    FreeBlock* Next;
};

// A chunk's first bytes link it to the chunk taken before it, so the heap needs no list of its
// own to keep them reachable.
struct alignas(BlockAlignment) ChunkHeader {
    ChunkHeader* Previous;
};

struct SizeClass {
    FreeBlock* Free = nullptr;
    std::byte* Next = nullptr; // the uncut rest of the current chunk
    std::byte* End = nullptr;
    std::size_t Blocks = 0; // in every chunk of the class
};

struct Heap {
    std::mutex Lock;
    std::array<SizeClass, ClassCount> Classes {};
    ChunkHeader* LastChunk = nullptr;
    std::size_t BlocksInUse = 0;
    std::size_t ChunkBytes = 0;

    void* Take(std::size_t sizeClass)
    {
        SizeClass& size = Classes[sizeClass];
        const std::size_t blockSize = (sizeClass + 1) * BlockAlignment;
        if (FreeBlock* block = size.Free) {
            size.Free = block->Next;
            return block;
        }
        if (size.Next == size.End) {
            const std::size_t blocks = std::max({BlocksPerChunkMinimum, ChunkBytesMinimum / blockSize, size.Blocks});
            const std::size_t bytes = sizeof(ChunkHeader) + blocks * blockSize;
            auto* chunk = static_cast<ChunkHeader*>(::operator new(bytes, std::align_val_t {BlockAlignment}));
            chunk->Previous = LastChunk;
            LastChunk = chunk;
            ChunkBytes += bytes;
            size.Blocks += blocks;
            size.Next = reinterpret_cast<std::byte*>(chunk + 1);
            size.End = size.Next + blocks * blockSize;
        }
        void* block = size.Next;
        size.Next += blockSize;
        return block;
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
    void* block = heap.Take(sizeClass);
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
    freed->Next = heap.Classes[sizeClass].Free;
    heap.Classes[sizeClass].Free = freed;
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
