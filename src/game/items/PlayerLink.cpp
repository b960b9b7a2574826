/*
 * Stateless lookups that go from the world to the player entity and on to its object or weapon,
 * reporting absence as NullEntity or nullptr.
 */
#include "game/items/PlayerLink.h"

#include "engine/scene/SceneObject.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "game/core/PlayerComponents.h"
#include "game/core/RunHistoryReport.h"
#include "game/core/WeaponComponents.h"

namespace Zelvorin::Vostremar {

using Engine::Ecs::Entity;
using Engine::Ecs::Inc;
using Engine::Ecs::World;

Entity PlayerLink::FindPlayer(World& world)
{
    auto& refs = world.GetPool<TransformRef>();
    // A player whose object is gone is passed over, so it cannot hide a later one that still has
    // its object.
    for (Entity entity : world.GetFilter(Inc<Player, TransformRef> {}).Each())
        if (refs.Get(entity).Value.IsAlive())
            return entity;
    return Engine::Ecs::NullEntity;
}

Engine::SceneObject* PlayerLink::PlayerObject(World& world, Entity player)
{
    // Guards the pool lookup against an entity handle kept after its death.
    if (player == Engine::Ecs::NullEntity || !world.IsEntityAlive(player))
        return nullptr;
    const TransformRef* ref = world.GetPool<TransformRef>().TryGet(player);
    return ref ? ref->Value.Get() : nullptr;
}

BaseWeapon* PlayerLink::CurrentWeapon(World& world, Entity shooter) { return HeldWeapon(world, shooter); }

} // namespace Zelvorin::Vostremar
