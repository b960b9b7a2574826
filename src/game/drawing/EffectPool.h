#pragma once

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace Zelvorin::Vostremar {

// A fixed-capacity pool of short-lived effect records. Its storage is reserved once; adding to
// a full pool replaces the records in turn, oldest slots first, so a flood of effects never
// allocates and never grows. Order inside the pool is not kept.
template <class T>
class EffectPool {
public:
    explicit EffectPool(std::size_t capacity) : _capacity(capacity) { _items.reserve(capacity); }

    [[nodiscard]] std::size_t Capacity() const { return _capacity; }
    [[nodiscard]] std::size_t Count() const { return _items.size(); }
    [[nodiscard]] std::span<T> Items() { return _items; }
    [[nodiscard]] std::span<const T> Items() const { return _items; }

    void Add(const T& item)
    {
        if (_capacity == 0)
            return;
        if (_items.size() < _capacity) {
            _items.push_back(item);
            return;
        }
        _items[_replace] = item;
        _replace = (_replace + 1) % _capacity;
    }
    // Drops every record for which expired(record) holds (the last record fills each gap).
    template <class Predicate>
    void RemoveIf(Predicate expired)
    {
        for (std::size_t i = 0; i < _items.size();) {
            if (expired(_items[i])) {
                _items[i] = std::move(_items.back());
                _items.pop_back();
            } else {
                ++i;
            }
        }
        if (_replace >= _items.size())
            _replace = 0;
    }
    void Clear() { _items.clear(); }

private:
    std::vector<T> _items;
    std::size_t _capacity = 0;
    std::size_t _replace = 0;
};

} // namespace Zelvorin::Vostremar
