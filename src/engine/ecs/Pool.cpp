/*
 * Keeps a pool's entity list packed and in step with the items of the derived pool, and tells the
 * world of each change: the entity's signature bit first, then the added or removed notice.
 */
#include "engine/ecs/Pool.h"

#include "engine/ecs/World.h"

namespace Engine::Ecs {

std::uint32_t PoolBase::Attach(Entity entity)
{
    assert(_world->IsEntityAlive(entity) && "component added to a dead entity");
    if (static_cast<std::size_t>(entity) >= _sparse.size())
        _sparse.resize(static_cast<std::size_t>(entity) + 1, Absent);
    const auto slot = static_cast<std::uint32_t>(_denseEntities.size());
    _denseEntities.push_back(entity);
    _sparse[entity] = slot;
    _world->MarkComponent(entity, _bit, true);
    return slot;
}

void PoolBase::NotifyAdded(Entity entity) { _world->OnAdded(entity, _typeId); }

void PoolBase::Del(Entity entity)
{
    if (!Has(entity))
        return;
    // With entities [5, 8, 9], deleting 8 moves 9 into slot 1 and leaves [5, 9]; deleting 9 needs
    // only the pop.
    const std::uint32_t slot = _sparse[entity];
    const std::uint32_t last = static_cast<std::uint32_t>(_denseEntities.size() - 1);
    if (slot != last) {
        MoveLastInto(slot);
        const Entity moved = _denseEntities[last];
        _denseEntities[slot] = moved;
        _sparse[moved] = slot;
    }
    PopLast();
    _denseEntities.pop_back();
    _sparse[entity] = Absent;
    _world->MarkComponent(entity, _bit, false);
    _world->OnRemoved(entity, _typeId);
}

} // namespace Engine::Ecs
