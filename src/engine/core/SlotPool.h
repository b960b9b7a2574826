#pragma once

// The engine's one store behind generational handles (audio clips and sources, render
// instances, scene objects, entities). Removing a value frees its slot and bumps the slot's
// generation, so every handle taken before stops resolving; the slot freed last is reused
// first, which keeps slot order (and so walks) the same for the same calls.
//
// Allocation: slots live in one vector and the free list is kept as large as it could ever
// need, so after the pool has reached its high-water mark (or after Reserve) neither Add nor
// Remove allocates. A removed value is reset to T{} at once, so what it owns is released then.

#include "engine/core/Handle.h"

#include <cassert>
#include <cstdint>
#include <utility>
#include <vector>

namespace Engine {

template <class T, class H = Handle<T>>
class SlotPool {
public:
    // Makes room for count values without allocating again below that.
    void Reserve(std::uint32_t count)
    {
        _slots.reserve(count);
        _free.reserve(count);
    }

    // Stores value and returns its handle (never the null handle).
    [[nodiscard]] H Add(T value)
    {
        std::uint32_t index;
        if (!_free.empty()) {
            index = _free.back();
            _free.pop_back();
        } else {
            index = static_cast<std::uint32_t>(_slots.size());
            _slots.emplace_back();
            _free.reserve(_slots.capacity());
        }
        Slot& slot = _slots[index];
        slot.Value = std::move(value);
        slot.Alive = true;
        ++_liveCount;
        return {index, slot.Generation};
    }

    // The live value behind handle, or nullptr when the handle is null, stale or out of range.
    [[nodiscard]] T* Find(H handle)
    {
        if (handle.Index >= _slots.size())
            return nullptr;
        Slot& slot = _slots[handle.Index];
        return slot.Alive && slot.Generation == handle.Generation ? &slot.Value : nullptr;
    }
    [[nodiscard]] const T* Find(H handle) const { return const_cast<SlotPool*>(this)->Find(handle); }
    [[nodiscard]] bool Contains(H handle) const { return Find(handle) != nullptr; }

    // Removes the value behind handle; false (and nothing changed) when it did not resolve.
    // The value is destroyed after the slot is already free, so its destructor may use the pool.
    bool Remove(H handle)
    {
        if (Find(handle) == nullptr)
            return false;
        Slot& slot = _slots[handle.Index];
        slot.Alive = false;
        slot.Generation = slot.Generation == UINT32_MAX ? 1 : slot.Generation + 1;
        _free.push_back(handle.Index);
        --_liveCount;
        [[maybe_unused]] T removed = std::exchange(slot.Value, T {});
        return true;
    }

    // Slot-index access for walks over raw indices (entity filters, back ends keyed by slot).
    [[nodiscard]] std::uint32_t SlotCount() const { return static_cast<std::uint32_t>(_slots.size()); }
    [[nodiscard]] bool IsLive(std::uint32_t index) const { return index < _slots.size() && _slots[index].Alive; }
    // The handle of the live value in slot index.
    [[nodiscard]] H HandleAt(std::uint32_t index) const
    {
        assert(IsLive(index) && "SlotPool::HandleAt needs a live slot");
        return {index, _slots[index].Generation};
    }
    // The live value in slot index.
    [[nodiscard]] T& At(std::uint32_t index)
    {
        assert(IsLive(index) && "SlotPool::At needs a live slot");
        return _slots[index].Value;
    }
    [[nodiscard]] const T& At(std::uint32_t index) const
    {
        assert(IsLive(index) && "SlotPool::At needs a live slot");
        return _slots[index].Value;
    }

    [[nodiscard]] std::uint32_t LiveCount() const { return _liveCount; }

    // Calls visit(handle, value) for every live value, in slot order. visit may remove values
    // (the one it was given included) but must not add any.
    template <class Visit>
    void ForEach(Visit&& visit)
    {
        for (std::uint32_t index = 0; index < _slots.size(); ++index)
            if (_slots[index].Alive)
                visit(H {index, _slots[index].Generation}, _slots[index].Value);
    }
    template <class Visit>
    void ForEach(Visit&& visit) const
    {
        for (std::uint32_t index = 0; index < _slots.size(); ++index)
            if (_slots[index].Alive)
                visit(H {index, _slots[index].Generation}, _slots[index].Value);
    }

private:
    struct Slot {
        T Value {};
        std::uint32_t Generation = 1;
        bool Alive = false;
    };
    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _free;
    std::uint32_t _liveCount = 0;
};

} // namespace Engine
