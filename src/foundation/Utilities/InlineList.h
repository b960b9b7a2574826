#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace Zelvorin {

// A list that keeps its first N elements inside itself and moves to the heap only past them,
// for per-entity records that usually hold a handful of items and are written every frame.
// Elements stay contiguous: iteration is over one array either way.
template <class T, std::size_t N>
class InlineList {
    static_assert(N > 0, "an inline list holds at least one element in place");

public:
    // Appends a copy of value; the N+1st element moves the whole list to the heap.
    void push_back(const T& value)
    {
        if (_spilled.empty() && _size < N) {
            _inline[_size++] = value;
            return;
        }
        if (_spilled.empty())
            _spilled.assign(_inline.begin(), _inline.begin() + static_cast<std::ptrdiff_t>(_size));
        _spilled.push_back(value);
        ++_size;
    }
    void clear()
    {
        _spilled.clear();
        _size = 0;
    }
    [[nodiscard]] std::size_t size() const { return _size; }
    [[nodiscard]] bool empty() const { return _size == 0; }
    [[nodiscard]] const T* begin() const { return _spilled.empty() ? _inline.data() : _spilled.data(); }
    [[nodiscard]] const T* end() const { return begin() + _size; }
    [[nodiscard]] const T& operator[](std::size_t index) const { return begin()[index]; }

private:
    std::array<T, N> _inline {};
    std::size_t _size = 0;
    std::vector<T> _spilled;
};

} // namespace Zelvorin
