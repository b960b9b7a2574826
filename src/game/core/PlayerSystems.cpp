/*
 * Registers the player's systems in two lists, per-frame and late, chaining on the list that Add
 * returns. Input is added before the control and shooting systems.
 */
#include "game/core/SystemRegistration.h"

#include "game/items/CollectSystem.h"
#include "game/items/LevelUpSystem.h"
#include "game/items/MagnetSystem.h"
#include "game/items/UpdateExperienceSystem.h"
#include "game/player/UpdatePlayerUISystem.h"
#include "game/player/PlayerHealthSystems.h"
#include "game/player/PlayerInputSystems.h"
#include "game/weapons/ShootSystems.h"

namespace Zelvorin::Vostremar {

Systems& PlayerSystems::AddUpdatePlayerSystems(Systems& systems)
{
    return systems.Add<PlayerInputSystem>()
        .Add<PlayerControlSystem>()
        .Add<PlayerShootSystem>()
        .Add<MagnetSystem>()
        .Add<ShieldSystem>()
        .Add<CollectSystem>()
        .Add<PlayerDeathSystem>()
        .Add<UpdatePlayerCharacteristicsSystem>()
        .Add<LevelUpSystem>();
}

Systems& PlayerSystems::AddLatePlayerSystems(Systems& systems)
{
    // UpdatePlayerUISystem belongs in this late list because it passes on HudMessage entities,
    // which level-ups and crate collection may have made earlier in the frame.
    return systems.Add<PlayerCameraSystem>().Add<UpdatePlayerUISystem>().Add<UpdateExperienceSystem>();
}

// The game has no fixed-step systems.
Systems& PlayerSystems::AddFixedPlayerSystems(Systems& systems) { return systems; }

} // namespace Zelvorin::Vostremar
