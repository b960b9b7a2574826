/*
 * Passes the ranges set on this component to the item spawning by creating one LevelSpawner entity
 * at the start of the scene. They are copied there, so changing the fields after Start no longer
 * affects the spawner.
 */
#include "game/items/LevelManager.h"

#include "engine/scene/Random.h"
#include "foundation/Bridge/EcsInjector.h"
#include "foundation/Bridge/EcsWorlds.h"
#include "game/core/ItemComponents.h"

namespace Zelvorin::Vostremar {

void LevelManager::Awake() { EcsInjector::AddInjection(this); }

void LevelManager::Start()
{
    auto& world = EcsWorlds::Game();
    LevelSpawner spawner;
    spawner.SpawnRange = SpawnRange;
    spawner.SpawnTimeout = SpawnTimeout;
    spawner.SpawnedItemsCount = 0;
    spawner.SpawnedTime = Engine::Random::Game().Range(SpawnTimeout.x, SpawnTimeout.y);
    world.GetPool<LevelSpawner>().Replace(world.NewEntity(), spawner);
}

void LevelManager::OnDestroy() { EcsInjector::RemoveInjection(this); }

} // namespace Zelvorin::Vostremar
