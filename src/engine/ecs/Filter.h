#pragma once

#include "engine/ecs/Entity.h"

#include <cstdint>
#include <vector>

namespace Engine::Ecs {

class World;

// The component types a filter includes and excludes (sorted type ids).
struct FilterMask {
    std::vector<std::uint32_t> Include;
    std::vector<std::uint32_t> Exclude;
    friend bool operator==(const FilterMask&, const FilterMask&) = default;
};

// A cached set of the entities that have every included and none of the excluded components,
// kept up to date by the world as components come and go.
//
// Rules for changing the world during a walk: a walk locks the filter. An entity that stops
// matching while the filter is locked is blanked out of the walk at once (the walk never hands
// it out again); an entity that starts matching is added when the last lock is released.
class Filter {
public:
    class Iterator {
    public:
        Iterator(const Entity* at, const Entity* end) : _at(at), _end(end) { Skip(); }
        Entity operator*() const { return *_at; }
        Iterator& operator++()
        {
            ++_at;
            Skip();
            return *this;
        }
        bool operator!=(const Iterator& other) const { return _at != other._at; }

    private:
        void Skip()
        {
            while (_at != _end && *_at == NullEntity)
                ++_at;
        }
        const Entity* _at;
        const Entity* _end;
    };

    // A locked walk over the filter; the lock is released when the walk object goes.
    class Walk {
    public:
        explicit Walk(Filter& filter) : _filter(&filter) { _filter->Lock(); }
        ~Walk() { _filter->Unlock(); }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        [[nodiscard]] Iterator begin() const { return {_filter->_dense.data(), _filter->_dense.data() + _filter->_dense.size()}; }
        [[nodiscard]] Iterator end() const
        {
            const Entity* end = _filter->_dense.data() + _filter->_dense.size();
            return {end, end};
        }

    private:
        Filter* _filter;
    };

    Filter(World& world, FilterMask mask);

    // for (Entity e : filter.Each()) { ... } walks the filter under a lock.
    [[nodiscard]] Walk Each() { return Walk(*this); }
    // Number of entities in the filter (entities blanked out during a walk are not counted).
    [[nodiscard]] std::size_t Count() const { return _dense.size() - _holes; }
    [[nodiscard]] bool Contains(Entity entity) const
    {
        return static_cast<std::size_t>(entity) < _sparse.size() && _sparse[entity] != 0;
    }
    // The first entity of the filter, or NullEntity when it is empty.
    [[nodiscard]] Entity First() const;
    [[nodiscard]] const FilterMask& Mask() const { return _mask; }
    [[nodiscard]] bool IsLocked() const { return _lockCount > 0; }

    void Lock() { ++_lockCount; }
    void Unlock();
    // Makes room for entities with an index below count (room only, as Pool's).
    void Reserve(std::size_t count)
    {
        _sparse.reserve(count);
        _dense.reserve(count);
    }

private:
    friend class World;
    void Add(Entity entity);
    void Remove(Entity entity);
    void Append(Entity entity);
    void Compact();

    World* _world;
    FilterMask _mask;
    // The mask as bits of the world's entity signatures; a filter that includes a type without a
    // pool matches nothing until the pool is made.
    std::vector<std::uint64_t> _includeBits;
    std::vector<std::uint64_t> _excludeBits;
    bool _includesMissingPool = false;
    std::vector<Entity> _dense;
    std::vector<std::uint32_t> _sparse; // entity index -> dense index + 1, or 0
    std::vector<Entity> _pendingAdds;
    std::size_t _holes = 0;
    int _lockCount = 0;
};

} // namespace Engine::Ecs
