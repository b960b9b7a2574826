/*
 * Adds the enemy systems to the caller's list, spawning first, then health, then each kind's
 * behaviour, and returns the list for chaining.
 */
#include "game/core/SystemRegistration.h"

#include "game/enemies/EnemyBehaviourSystems.h"
#include "game/enemies/UpdateEnemyHealthSystem.h"

namespace Zelvorin::Vostremar {

Systems& EnemySystems::AddEnemySystems(Systems& systems)
{
    systems.Add<EnemySpawnSystem>();
    systems.Add<UpdateEnemyHealthSystem>();
    systems.Add<UpdateSpiderSystem>();
    systems.Add<UpdateSnorkSystem>();
    systems.Add<UpdateZombieSystem>();
    return systems;
}

} // namespace Zelvorin::Vostremar
