#include "game/core/SystemRegistration.h"

namespace Zelvorin::Vostremar {

Systems& PlayerSystems::AddUpdatePlayerSystems(Systems& systems) { return systems; }

Systems& PlayerSystems::AddLatePlayerSystems(Systems& systems) { return systems; }

// The game has no fixed-step systems.
Systems& PlayerSystems::AddFixedPlayerSystems(Systems& systems) { return systems; }

} // namespace Zelvorin::Vostremar
