/*
 * Each binder builds its component from the value it was constructed with and puts it on the given
 * entity in the Game world. The value is copied at that moment, and the component is what the item
 * systems read from then on.
 */
#include "game/items/ItemProviders.h"

#include "game/core/CombatComponents.h"
#include "game/core/ItemComponents.h"
#include "game/core/PlayerComponents.h"

namespace Zelvorin::Vostremar {

void CollectableProvider::OnInjected(Engine::Ecs::Entity entity)
{
    EcsWorlds::Game().GetPool<Collectable>().Replace(entity, Collectable {});
}

void CollectorProvider::OnInjected(Engine::Ecs::Entity entity)
{
    EcsWorlds::Game().GetPool<Collector>().Replace(entity, Collector {_distance});
}

void HealProvider::OnInjected(Engine::Ecs::Entity entity)
{
    EcsWorlds::Game().GetPool<Heal>().Replace(entity, Heal {_value});
}

void RotatableBehaviour::OnInjected(Engine::Ecs::Entity entity)
{
    EcsWorlds::Game().GetPool<Rotatable>().Replace(entity, Rotatable {_speed});
}

} // namespace Zelvorin::Vostremar
