/*
 * Keeps a set of entities as a packed list plus a table from entity to list position + 1, where 0
 * means absent. While a lock is held, Add and Remove neither grow nor shift the list: removals
 * leave NullEntity holes and additions wait in a queue. The last unlock closes the holes, then
 * admits the queued entities.
 */
#include "engine/ecs/Filter.h"

#include "engine/ecs/World.h"

#include <cassert>

namespace Engine::Ecs {

Filter::Filter(World& world, FilterMask mask) : _world(&world), _mask(std::move(mask)) {}

Entity Filter::First() const
{
    for (Entity entity : _dense)
        if (entity != NullEntity)
            return entity;
    return NullEntity;
}

void Filter::Add(Entity entity)
{
    if (_lockCount > 0) {
        _pendingAdds.push_back(entity);
        return;
    }
    Append(entity);
}

void Filter::Append(Entity entity)
{
    if (static_cast<std::size_t>(entity) >= _sparse.size())
        _sparse.resize(static_cast<std::size_t>(entity) + 1, 0);
    _dense.push_back(entity);
    _sparse[entity] = static_cast<std::uint32_t>(_dense.size());
}

void Filter::Remove(Entity entity)
{
    // The entity must be in the filter: an entry of 0 would wrap to a huge index.
    const std::uint32_t index = _sparse[entity] - 1;
    _sparse[entity] = 0;
    if (_lockCount > 0) {
        // Blank the slot so the running walk skips it; the hole is closed on unlock.
        _dense[index] = NullEntity;
        ++_holes;
        return;
    }
    const Entity last = _dense.back();
    _dense[index] = last;
    _dense.pop_back();
    if (last != entity)
        _sparse[last] = index + 1;
}

void Filter::Unlock()
{
    assert(_lockCount > 0 && "filter unlocked more often than locked");
    if (--_lockCount > 0)
        return;
    if (_holes > 0)
        Compact();
    if (_pendingAdds.empty())
        return;
    // Iterate by index: nothing below appends to _pendingAdds while unlocked.
    for (std::size_t i = 0; i < _pendingAdds.size(); ++i) {
        const Entity entity = _pendingAdds[i];
        // A queued entity may have stopped matching since, or be queued twice, so both are checked
        // here.
        if (!Contains(entity) && _world->MatchesFilter(*this, entity))
            Append(entity);
    }
    _pendingAdds.clear();
}

void Filter::Compact()
{
    // write never passes read, so no unread entry is overwritten: [4, -1, 7] becomes [4, 7] and
    // _sparse[7] drops from 3 to 2.
    std::size_t write = 0;
    for (std::size_t read = 0; read < _dense.size(); ++read) {
        const Entity entity = _dense[read];
        if (entity == NullEntity)
            continue;
        _dense[write] = entity;
        _sparse[entity] = static_cast<std::uint32_t>(write + 1);
        ++write;
    }
    _dense.resize(write);
    _holes = 0;
}

} // namespace Engine::Ecs
