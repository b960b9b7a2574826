#pragma once

// A list of plain values that keeps its first Capacity items inside the object and moves to
// the heap only beyond that: a component that usually holds one or two entries (an enemy's
// renderers) is made and copied without an allocation.
//
// The in-place items and the heap block share the same bytes (a list is in one place or the
// other), with a 32-bit size and capacity beside them: an InlineVector of two 24-byte items
// is 56 bytes, where an array beside a std::vector was 80. The heap block comes from the
// recycling heap, so a list that spills now and then asks nothing of the system allocator once
// a game has reached its working size. Emptied by clear, a list is back in place.

#include "engine/core/RecyclingHeap.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <span>
#include <type_traits>
#include <utility>

namespace Engine {

template <class T, std::size_t Capacity>
class InlineVector {
    static_assert(std::is_trivially_copyable_v<T>, "InlineVector holds plain values");
    static_assert(Capacity > 0 && Capacity < UINT32_MAX);
    static_assert(alignof(T) <= RecyclingHeap::BlockAlignment);

public:
    InlineVector() = default;
    InlineVector(std::span<const T> items) { Assign(items); }
    InlineVector(std::initializer_list<T> items) { Assign({items.begin(), items.size()}); }
    InlineVector(const InlineVector& other) { Assign(other.Span()); }
    InlineVector& operator=(const InlineVector& other)
    {
        if (this != &other)
            Assign(other.Span());
        return *this;
    }
    // A move takes the other's items where they are; the other is left empty, with this one's
    // old heap block if it had one (so a move frees nothing).
    InlineVector(InlineVector&& other) noexcept { Swap(other); }
    InlineVector& operator=(InlineVector&& other) noexcept
    {
        if (this != &other) {
            Swap(other);
            other._size = 0;
        }
        return *this;
    }
    ~InlineVector() { Release(); }

    void push_back(const T& value)
    {
        if (_size == capacity())
            Grow(static_cast<std::size_t>(_size) * 2);
        data()[_size++] = value;
    }
    // Removes the items that match, keeping the order of the rest.
    template <class Predicate>
    void EraseIf(Predicate&& matches)
    {
        T* first = data();
        T* kept = std::remove_if(first, first + _size, matches);
        _size = static_cast<std::uint32_t>(kept - first);
    }
    void clear()
    {
        Release();
        _size = 0;
    }

    [[nodiscard]] std::size_t size() const { return _size; }
    [[nodiscard]] bool empty() const { return _size == 0; }
    [[nodiscard]] std::size_t capacity() const { return OnHeap() ? _heapCapacity : Capacity; }
    [[nodiscard]] T* data() { return OnHeap() ? HeapItems() : InPlace(); }
    [[nodiscard]] const T* data() const { return const_cast<InlineVector*>(this)->data(); }
    [[nodiscard]] T* begin() { return data(); }
    [[nodiscard]] T* end() { return data() + _size; }
    [[nodiscard]] const T* begin() const { return data(); }
    [[nodiscard]] const T* end() const { return data() + _size; }
    [[nodiscard]] T& operator[](std::size_t index) { return data()[index]; }
    [[nodiscard]] const T& operator[](std::size_t index) const { return data()[index]; }
    [[nodiscard]] T& front() { return data()[0]; }
    [[nodiscard]] const T& front() const { return data()[0]; }
    [[nodiscard]] std::span<const T> Span() const { return {data(), _size}; }

private:
    static constexpr std::size_t StorageBytes = std::max(sizeof(T) * Capacity, sizeof(T*));

    [[nodiscard]] bool OnHeap() const { return _heapCapacity != 0; }
    [[nodiscard]] T* InPlace() { return std::launder(reinterpret_cast<T*>(_storage)); }
    [[nodiscard]] T* HeapItems() const
    {
        T* items = nullptr;
        std::memcpy(&items, _storage, sizeof items);
        return items;
    }

    void Assign(std::span<const T> items)
    {
        if (items.size() > capacity())
            Grow(items.size());
        if (!items.empty())
            std::memcpy(static_cast<void*>(data()), items.data(), items.size_bytes());
        _size = static_cast<std::uint32_t>(items.size());
    }
    // Moves the items to a heap block of room for at least count items.
    void Grow(std::size_t count)
    {
        const std::size_t room = std::max(count, Capacity * 2);
        assert(room < UINT32_MAX && "an InlineVector holds fewer than 2^32 items");
        T* items = static_cast<T*>(RecyclingHeap::Allocate(room * sizeof(T)));
        if (_size > 0)
            std::memcpy(static_cast<void*>(items), data(), _size * sizeof(T));
        Release();
        std::memcpy(_storage, &items, sizeof items);
        _heapCapacity = static_cast<std::uint32_t>(room);
    }
    // Gives the heap block back, if any; the list is in place again (its items are not kept).
    void Release()
    {
        if (!OnHeap())
            return;
        RecyclingHeap::Free(HeapItems(), _heapCapacity * sizeof(T));
        _heapCapacity = 0;
    }
    void Swap(InlineVector& other) noexcept
    {
        std::byte storage[StorageBytes];
        std::memcpy(storage, _storage, StorageBytes);
        std::memcpy(_storage, other._storage, StorageBytes);
        std::memcpy(other._storage, storage, StorageBytes);
        std::swap(_size, other._size);
        std::swap(_heapCapacity, other._heapCapacity);
    }

    // The in-place items, or (on the heap) the heap block's address.
    alignas(T) alignas(T*) std::byte _storage[StorageBytes] {};
    std::uint32_t _size = 0;
    std::uint32_t _heapCapacity = 0; // 0 while in place
};

} // namespace Engine
