#pragma once

#include "engine/render/RenderTypes.h"

#include <cassert>
#include <cstdint>
#include <utility>
#include <vector>

namespace Engine {

// Storage behind a generational handle: freed slots are reused with a new generation, so a
// stale handle never reaches the object that took its place.
template <class T, class Handle>
class RenderSlots {
public:
    [[nodiscard]] Handle Add(T value)
    {
        std::uint32_t index;
        if (!_free.empty()) {
            index = _free.back();
            _free.pop_back();
        } else {
            index = static_cast<std::uint32_t>(_slots.size());
            _slots.push_back({});
        }
        Slot& slot = _slots[index];
        slot.Value = std::move(value);
        slot.Alive = true;
        return {index, slot.Generation};
    }

    // The object behind a live handle, or null.
    [[nodiscard]] T* Find(Handle handle)
    {
        if (handle.IsNull() || handle.Index >= _slots.size())
            return nullptr;
        Slot& slot = _slots[handle.Index];
        return slot.Alive && slot.Generation == handle.Generation ? &slot.Value : nullptr;
    }
    [[nodiscard]] const T* Find(Handle handle) const { return const_cast<RenderSlots*>(this)->Find(handle); }

    bool Remove(Handle handle)
    {
        if (Find(handle) == nullptr)
            return false;
        Slot& slot = _slots[handle.Index];
        slot.Alive = false;
        slot.Value = T{};
        slot.Generation = slot.Generation == UINT32_MAX ? 1 : slot.Generation + 1;
        _free.push_back(handle.Index);
        return true;
    }

    // Walks live objects in slot order: fn(handle, object).
    template <class Fn>
    void ForEach(Fn&& fn)
    {
        for (std::uint32_t i = 0; i < _slots.size(); ++i)
            if (_slots[i].Alive)
                fn(Handle{i, _slots[i].Generation}, _slots[i].Value);
    }

    [[nodiscard]] std::uint32_t LiveCount() const
    {
        return static_cast<std::uint32_t>(_slots.size() - _free.size());
    }

    // The handle of the live object in slot index (for back ends keyed by slot).
    [[nodiscard]] Handle HandleAt(std::uint32_t index) const
    {
        assert(index < _slots.size() && _slots[index].Alive && "HandleAt needs a live slot");
        return {index, _slots[index].Generation};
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
