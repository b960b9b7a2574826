#pragma once

#include "engine/core/SlotPool.h"
#include "engine/ecs/Entity.h"
#include "engine/ecs/Filter.h"
#include "engine/ecs/Pool.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Engine::Ecs {

namespace Detail {
std::uint32_t NextTypeId();
template <class T>
inline const std::uint32_t TypeIdOf = NextTypeId();
} // namespace Detail

template <class... T>
struct Inc {};
template <class... T>
struct Exc {};

// One world of entities and their component pools. Entities are slot indices with a
// generation; a destroyed entity's slot is recycled with the next generation.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    [[nodiscard]] Entity NewEntity();
    // Removes every component of the entity and frees its slot. Destroying a dead entity does nothing.
    void DelEntity(Entity entity);
    [[nodiscard]] bool IsEntityAlive(Entity entity) const
    {
        return entity >= 0 && _entities.IsLive(static_cast<std::uint32_t>(entity));
    }
    [[nodiscard]] std::size_t EntityCount() const { return _entities.LiveCount(); }
    // Makes room for this many entities in the entity table and in every pool and filter, made
    // now or later, so that a world that stays below it never grows a list in a frame.
    void Reserve(std::size_t entities);
    [[nodiscard]] std::uint32_t Id() const { return _id; }

    [[nodiscard]] PackedEntity Pack(Entity entity) const;
    // The entity a stored handle refers to, if this world still holds it with the same generation.
    [[nodiscard]] bool Unpack(const PackedEntity& packed, Entity& entity) const;

    template <class T>
    [[nodiscard]] Pool<T>& GetPool()
    {
        const std::uint32_t id = Detail::TypeIdOf<T>;
        if (id >= _pools.size())
            _pools.resize(id + 1);
        if (!_pools[id]) {
            _pools[id] = std::make_unique<Pool<T>>(*this, id);
            AdoptPool(*_pools[id]);
        }
        return static_cast<Pool<T>&>(*_pools[id]);
    }

    // The cached filter of the given included and excluded types, made on first use.
    template <class... I, class... E>
    [[nodiscard]] Filter& GetFilter(Inc<I...> = {}, Exc<E...> = {})
    {
        static_assert(sizeof...(I) > 0, "a filter includes at least one component type");
        ((void)GetPool<I>(), ...);
        ((void)GetPool<E>(), ...);
        std::array<std::uint32_t, sizeof...(I)> include {Detail::TypeIdOf<I>...};
        std::array<std::uint32_t, sizeof...(E)> exclude {Detail::TypeIdOf<E>...};
        std::sort(include.begin(), include.end());
        std::sort(exclude.begin(), exclude.end());
        // Systems look their filters up every frame: find it without building a mask first.
        if (Filter* found = FindFilter(include, exclude))
            return *found;
        return GetFilter(FilterMask {{include.begin(), include.end()}, {exclude.begin(), exclude.end()}});
    }
    [[nodiscard]] Filter& GetFilter(FilterMask mask);

    [[nodiscard]] bool Matches(const FilterMask& mask, Entity entity) const;

    // True while a world with this id exists (handles of a destroyed world are never alive).
    [[nodiscard]] static bool IsWorldAlive(std::uint32_t worldId);

private:
    friend class PoolBase;
    // An entity's slot holds nothing but its generation: its data lives in the pools.
    struct EntitySlotTag {};
    using EntitySlot = Handle<EntitySlotTag>;
    struct TypeFilters {
        std::vector<Filter*> Including;
        std::vector<Filter*> Excluding;
    };

    friend class Filter;
    void OnAdded(Entity entity, std::uint32_t typeId);
    void OnRemoved(Entity entity, std::uint32_t typeId);
    [[nodiscard]] bool HasType(Entity entity, std::uint32_t typeId) const;
    // Gives a new pool its signature bit (widening every signature when the bits run out),
    // its room, and its place in the filters that name its type.
    void AdoptPool(PoolBase& pool);
    // Sets or clears a pool's bit in the entity's signature; called by the pool as it adds or
    // removes the entity's component.
    void MarkComponent(Entity entity, std::uint32_t bit, bool present)
    {
        std::uint64_t& word = _signatures[static_cast<std::size_t>(entity) * _signatureWords + bit / 64];
        const std::uint64_t mask = std::uint64_t {1} << (bit % 64);
        word = present ? word | mask : word & ~mask;
    }
    // Matches for a filter of this world, by its signature bits.
    [[nodiscard]] bool MatchesFilter(const Filter& filter, Entity entity) const;
    // The same for an entity known to be alive.
    [[nodiscard]] bool SignatureMatches(const Filter& filter, Entity entity) const;
    // The filter's include and exclude bits from its mask's types (again when a pool is made).
    void SetFilterBits(Filter& filter) const;
    TypeFilters& FiltersOf(std::uint32_t typeId);
    // The cached filter of exactly these sorted type ids, or nullptr.
    [[nodiscard]] Filter* FindFilter(std::span<const std::uint32_t> include, std::span<const std::uint32_t> exclude) const;

    std::uint32_t _id;
    SlotPool<EntitySlotTag, EntitySlot> _entities;
    std::vector<std::unique_ptr<PoolBase>> _pools;
    std::vector<std::unique_ptr<Filter>> _filters;
    std::vector<TypeFilters> _filtersByType;
    std::size_t _reserved = 0;
    // Each entity slot's signature: one bit per pool of the world (in the order the pools were
    // made), _signatureWords words a slot, set while the entity has that component. Filters
    // match on it and DelEntity visits only the pools it names.
    std::vector<std::uint64_t> _signatures;
    std::uint32_t _signatureWords = 1;
    std::vector<PoolBase*> _poolsByBit;
    std::vector<PoolBase*> _deleting; // DelEntity's list of the entity's pools, room for every pool
};

} // namespace Engine::Ecs
