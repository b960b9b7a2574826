#pragma once

#include "engine/ecs/Entity.h"

#include <cassert>
#include <cstdint>
#include <vector>

namespace Engine::Ecs {

class World;

// Type-erased part of a component pool: presence tests and removal by entity, used by the
// world when it destroys an entity or matches filters.
class PoolBase {
    friend class World;

public:
    explicit PoolBase(World& world, std::uint32_t typeId) : _world(&world), _typeId(typeId) {}
    virtual ~PoolBase() = default;
    PoolBase(const PoolBase&) = delete;
    PoolBase& operator=(const PoolBase&) = delete;

    [[nodiscard]] bool Has(Entity entity) const
    {
        return static_cast<std::size_t>(entity) < _sparse.size() && _sparse[entity] != Absent;
    }
    [[nodiscard]] std::uint32_t TypeId() const { return _typeId; }
    [[nodiscard]] std::size_t Count() const { return _denseEntities.size(); }
    // Removes the component if present; filters are told.
    void Del(Entity entity);
    // Makes room for entities with an index below count, and for count components (room only:
    // nothing is written, so untouched room costs no resident memory).
    virtual void Reserve(std::size_t count)
    {
        _sparse.reserve(count);
        _denseEntities.reserve(count);
    }

protected:
    static constexpr std::uint32_t Absent = 0xFFFFFFFFu;

    // Reserves a dense slot for the entity and returns its index (the caller constructs the item).
    std::uint32_t Attach(Entity entity);
    void NotifyAdded(Entity entity);
    virtual void MoveLastInto(std::uint32_t slot) = 0;
    virtual void PopLast() = 0;

    World* _world;
    std::uint32_t _typeId;
    std::uint32_t _bit = 0; // this pool's bit in the world's entity signatures
    std::vector<std::uint32_t> _sparse;     // entity index -> dense slot, or Absent
    std::vector<Entity> _denseEntities;     // dense slot -> entity index
};

// Dense storage of one component type. Items are kept packed; removal moves the last item
// into the hole. References returned by Get stay valid until the next Add or Del on this pool.
template <class T>
class Pool final : public PoolBase {
public:
    using PoolBase::PoolBase;

    // Replace: adds the component or overwrites it with the given value.
    T& Replace(Entity entity, const T& value)
    {
        if (Has(entity)) {
            T& item = _items[_sparse[entity]];
            item = value;
            return item;
        }
        const std::uint32_t slot = Attach(entity);
        assert(slot == _items.size() && "pool slots out of step");
        (void)slot;
        _items.push_back(value);
        NotifyAdded(entity);
        return _items.back();
    }
    // Obtain: the component, added with default values first if it is missing.
    T& Obtain(Entity entity) { return Has(entity) ? _items[_sparse[entity]] : Replace(entity, T {}); }
    // The component of an entity that has it (asserted).
    [[nodiscard]] T& Get(Entity entity)
    {
        assert(Has(entity) && "Get of a component the entity does not have");
        return _items[_sparse[entity]];
    }
    [[nodiscard]] T* TryGet(Entity entity) { return Has(entity) ? &_items[_sparse[entity]] : nullptr; }

    void Reserve(std::size_t count) override
    {
        PoolBase::Reserve(count);
        _items.reserve(count);
    }

private:
    void MoveLastInto(std::uint32_t slot) override { _items[slot] = std::move(_items.back()); }
    void PopLast() override { _items.pop_back(); }

    std::vector<T> _items;
};

} // namespace Engine::Ecs
