/*
 * Adds LevelSpawnSystem to the given list and returns the list for chaining.
 */
#include "game/core/SystemRegistration.h"

#include "game/items/LevelSpawnSystem.h"

namespace Zelvorin::Vostremar {

Systems& LevelSystems::AddLevelSystems(Systems& systems) { return systems.Add<LevelSpawnSystem>(); }

} // namespace Zelvorin::Vostremar
