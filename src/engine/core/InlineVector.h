#pragma once

// A list of plain values that keeps its first Capacity items inside the object and moves to
// the heap only beyond that: a component that usually holds one or two entries (an enemy's
// renderers) is made and copied without an allocation.

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <type_traits>
#include <vector>

namespace Engine {

template <class T, std::size_t Capacity>
class InlineVector {
    static_assert(std::is_trivially_copyable_v<T>, "InlineVector holds plain values");
    static_assert(Capacity > 0);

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
    InlineVector(InlineVector&& other) noexcept { *this = std::move(other); }
    InlineVector& operator=(InlineVector&& other) noexcept
    {
        if (this == &other)
            return *this;
        _size = other._size;
        _inline = other._inline;
        _heap.swap(other._heap); // this one's old heap list goes with the other, so nothing is freed here
        other.clear();
        return *this;
    }

    void push_back(const T& value)
    {
        if (_size < Capacity && _heap.empty()) {
            _inline[_size++] = value;
            return;
        }
        if (_heap.empty())
            _heap.assign(_inline.begin(), _inline.begin() + static_cast<std::ptrdiff_t>(_size));
        _heap.push_back(value);
        ++_size;
    }
    // Removes the items that match, keeping the order of the rest.
    template <class Predicate>
    void EraseIf(Predicate&& matches)
    {
        T* first = data();
        T* kept = std::remove_if(first, first + _size, matches);
        _size = static_cast<std::size_t>(kept - first);
        if (!_heap.empty())
            _heap.resize(_size);
    }
    void clear()
    {
        _size = 0;
        _heap.clear();
    }

    [[nodiscard]] std::size_t size() const { return _size; }
    [[nodiscard]] bool empty() const { return _size == 0; }
    [[nodiscard]] T* data() { return _heap.empty() ? _inline.data() : _heap.data(); }
    [[nodiscard]] const T* data() const { return _heap.empty() ? _inline.data() : _heap.data(); }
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
    void Assign(std::span<const T> items)
    {
        if (items.size() <= Capacity) {
            _heap.clear();
            std::copy(items.begin(), items.end(), _inline.begin());
        } else {
            _heap.assign(items.begin(), items.end());
        }
        _size = items.size();
    }

    std::array<T, Capacity> _inline {};
    std::vector<T> _heap; // holds every item once there are more than Capacity
    std::size_t _size = 0;
};

} // namespace Engine
