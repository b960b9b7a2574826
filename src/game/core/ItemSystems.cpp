/*
 * Adds RotatableSystem to the given systems and returns what Add returns.
 */
#include "game/core/SystemRegistration.h"

#include "game/items/RotatableSystem.h"

namespace Zelvorin::Vostremar {

Systems& ItemSystems::AddUpdateItemSystems(Systems& systems) { return systems.Add<RotatableSystem>(); }

} // namespace Zelvorin::Vostremar
