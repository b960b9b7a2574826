// The item systems that run among the player's (the magnet before the shield, collection
// after it, the level-up after the characteristics) and the HUD and experience systems of the
// late list take their places here once their folders provide them; the order below already
// leaves those places.
#include "game/core/SystemRegistration.h"

#include "game/player/PlayerHealthSystems.h"
#include "game/player/PlayerInputSystems.h"
#include "game/weapons/ShootSystems.h"

namespace Zelvorin::Vostremar {

Systems& PlayerSystems::AddUpdatePlayerSystems(Systems& systems)
{
    return systems.Add<PlayerInputSystem>()
        .Add<PlayerControlSystem>()
        .Add<PlayerShootSystem>()
        .Add<ShieldSystem>()
        .Add<PlayerDeathSystem>()
        .Add<UpdatePlayerCharacteristicsSystem>();
}

Systems& PlayerSystems::AddLatePlayerSystems(Systems& systems) { return systems.Add<PlayerCameraSystem>(); }

// The game has no fixed-step systems.
Systems& PlayerSystems::AddFixedPlayerSystems(Systems& systems) { return systems; }

} // namespace Zelvorin::Vostremar
