#pragma once

// A list of pointers in the room of one pointer: an empty list or a single item is kept in
// place, and longer lists live in a recycling-heap block that begins with their size and
// capacity. Scene objects carry two of these (children, components); most have one child or one
// component, so their lists take no block at all, and an object is 16 bytes smaller than with a
// list that keeps its size beside it.
//
// The word holds either the single item (null for an empty list) or the block's address with
// its lowest bit set: the items point at objects aligned to at least two bytes, so their
// lowest bit is always clear. A list that has spilled stays in its block until it is cleared.

#include "engine/core/RecyclingHeap.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <span>

namespace Engine {

template <class T>
class PointerList {
public:
    PointerList() = default;
    PointerList(const PointerList&) = delete;
    PointerList& operator=(const PointerList&) = delete;
    ~PointerList() { clear(); }

    void push_back(T* item)
    {
        static_assert(alignof(T) >= 2, "the lowest bit of an item tells it from a block");
        assert((reinterpret_cast<std::uintptr_t>(item) & Tag) == 0 && "an item is an aligned pointer");
        assert(item && "a list holds no null items");
        if (Block* block = Spilled()) {
            if (block->Size == block->Capacity)
                block = Grow(*block);
            block->Items()[block->Size++] = item;
        } else if (*InPlace() == nullptr) {
            *InPlace() = item;
        } else {
            Block& spilled = Make(FirstCapacity);
            spilled.Items()[0] = *InPlace();
            spilled.Items()[1] = item;
            spilled.Size = 2;
            Keep(&spilled);
        }
    }
    // Removes the items that match, keeping the order of the rest.
    template <class Predicate>
    void EraseIf(Predicate&& matches)
    {
        if (Block* block = Spilled()) {
            T** kept = std::remove_if(block->Items(), block->Items() + block->Size, matches);
            block->Size = static_cast<std::uint32_t>(kept - block->Items());
        } else if (*InPlace() && matches(*InPlace())) {
            *InPlace() = nullptr;
        }
    }
    // Empties the list and gives its block back: the list is in place again.
    void clear()
    {
        if (Block* block = Spilled())
            RecyclingHeap::Free(block, BlockBytes(block->Capacity));
        *InPlace() = nullptr;
    }

    [[nodiscard]] std::size_t size() const
    {
        if (const Block* block = Spilled())
            return block->Size;
        return *InPlace() ? 1 : 0;
    }
    [[nodiscard]] bool empty() const { return size() == 0; }
    [[nodiscard]] T* const* data() const
    {
        if (const Block* block = Spilled())
            return block->Items();
        return InPlace();
    }
    [[nodiscard]] T* const* begin() const { return data(); }
    [[nodiscard]] T* const* end() const { return data() + size(); }
    [[nodiscard]] T* operator[](std::size_t index) const { return data()[index]; }
    [[nodiscard]] std::span<T* const> Span() const { return {data(), size()}; }
    // Takes the item at index out of the list, leaving a null in its place (the list's size is
    // unchanged, except that a single item in place leaves the list empty).
    [[nodiscard]] T* Take(std::size_t index)
    {
        T** items = Spilled() ? Spilled()->Items() : InPlace();
        T* taken = items[index];
        items[index] = nullptr;
        return taken;
    }

private:
    static constexpr std::uintptr_t Tag = 1;
    // Block capacities of 2^k - 1 items make blocks of 2^(k+3) bytes with the header.
    static constexpr std::uint32_t FirstCapacity = 3;

    struct alignas(T*) Block {
        std::uint32_t Size = 0;
        std::uint32_t Capacity = 0;
        [[nodiscard]] T** Items() { return std::launder(reinterpret_cast<T**>(this + 1)); }
        [[nodiscard]] T* const* Items() const { return std::launder(reinterpret_cast<T* const*>(this + 1)); }
    };
    static_assert(sizeof(Block) == sizeof(T*));

    static constexpr std::size_t BlockBytes(std::uint32_t capacity) { return sizeof(Block) + capacity * sizeof(T*); }
    static Block& Make(std::uint32_t capacity)
    {
        void* memory = RecyclingHeap::Allocate(BlockBytes(capacity));
        Block* block = ::new (memory) Block;
        block->Capacity = capacity;
        return *block;
    }

    [[nodiscard]] std::uintptr_t Word() const
    {
        std::uintptr_t word = 0;
        std::memcpy(&word, _storage, sizeof word);
        return word;
    }
    [[nodiscard]] Block* Spilled() const
    {
        const std::uintptr_t word = Word();
        return (word & Tag) != 0 ? reinterpret_cast<Block*>(word & ~Tag) : nullptr;
    }
    void Keep(Block* block)
    {
        const std::uintptr_t word = reinterpret_cast<std::uintptr_t>(block) | Tag;
        std::memcpy(_storage, &word, sizeof word);
    }
    [[nodiscard]] T** InPlace() { return std::launder(reinterpret_cast<T**>(_storage)); }
    [[nodiscard]] T* const* InPlace() const { return std::launder(reinterpret_cast<T* const*>(_storage)); }

    Block* Grow(Block& old)
    {
        assert(old.Capacity < UINT32_MAX / 2 && "a PointerList holds fewer than 2^31 items");
        Block& grown = Make(old.Capacity * 2 + 1);
        std::copy(old.Items(), old.Items() + old.Size, grown.Items());
        grown.Size = old.Size;
        RecyclingHeap::Free(&old, BlockBytes(old.Capacity));
        Keep(&grown);
        return &grown;
    }

    // The single item (null when empty), or the tagged address of the block.
    alignas(T*) std::byte _storage[sizeof(T*)] {};
};

} // namespace Engine
