#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace Engine {

// Dense slots addressed by (1-based index, generation). Removing a value bumps its slot's
// generation, so every handle taken before the removal stops resolving. Used by the audio
// module for its clips and sources.
template <class T>
class SlotPool {
public:
    struct Key {
        std::uint32_t Index = 0;
        std::uint32_t Generation = 0;
    };

    // Stores value and returns its key (never the null key).
    [[nodiscard]] Key Add(T value)
    {
        std::uint32_t slot;
        if (!_free.empty()) {
            slot = _free.back();
            _free.pop_back();
        } else {
            slot = static_cast<std::uint32_t>(_slots.size());
            _slots.push_back({});
        }
        Slot& entry = _slots[slot];
        entry.Value = std::move(value);
        entry.Alive = true;
        return {slot + 1, entry.Generation};
    }

    // The live value under key, or nullptr when the key is null, stale or out of range.
    [[nodiscard]] T* Find(std::uint32_t index, std::uint32_t generation)
    {
        if (index == 0 || index > _slots.size())
            return nullptr;
        Slot& entry = _slots[index - 1];
        return entry.Alive && entry.Generation == generation ? &entry.Value : nullptr;
    }
    [[nodiscard]] const T* Find(std::uint32_t index, std::uint32_t generation) const
    {
        return const_cast<SlotPool*>(this)->Find(index, generation);
    }

    // Removes the value under key; false when the key did not resolve.
    bool Remove(std::uint32_t index, std::uint32_t generation)
    {
        if (Find(index, generation) == nullptr)
            return false;
        Slot& entry = _slots[index - 1];
        entry.Alive = false;
        entry.Value = T{};
        entry.Generation = entry.Generation == UINT32_MAX ? 1 : entry.Generation + 1;
        _free.push_back(index - 1);
        return true;
    }

    // Calls visit(key, value) for every live value.
    template <class Visit>
    void ForEach(Visit&& visit)
    {
        for (std::uint32_t slot = 0; slot < _slots.size(); ++slot) {
            if (_slots[slot].Alive)
                visit(Key{slot + 1, _slots[slot].Generation}, _slots[slot].Value);
        }
    }

private:
    struct Slot {
        T Value{};
        std::uint32_t Generation = 1;
        bool Alive = false;
    };
    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _free;
};

} // namespace Engine
