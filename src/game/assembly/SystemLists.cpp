// The whole schedule of the game in one place. Most systems talk through components and
// requests, so their order here decides in which frame a request is handled: read the list
// top to bottom as the order of one frame.
#include "game/assembly/SystemLists.h"

#include "foundation/Bridge/SyncSystems.h"
#include "game/drawing/DrawHitEffectsSystem.h"
#include "game/drawing/DrawItemSystems.h"
#include "game/drawing/DrawPlayerSilhouetteSystem.h"
#include "game/drawing/DrawProjectilesSystem.h"
#include "game/drawing/DrawShadowsSystem.h"
#include "game/drawing/HitFeedbackSystem.h"
#include "game/enemies/EnemyBehaviourSystems.h"
#include "game/enemies/HitSystems.h"
#include "game/enemies/MotionSystems.h"
#include "game/enemies/UpdateEnemyHealthSystem.h"
#include "game/items/CollectSystem.h"
#include "game/items/LevelSpawnSystem.h"
#include "game/items/LevelUpSystem.h"
#include "game/items/MagnetSystem.h"
#include "game/items/RotatableSystem.h"
#include "game/items/UpdateExperienceSystem.h"
#include "game/player/ControlsHintSystem.h"
#include "game/player/OffscreenMarkersSystem.h"
#include "game/player/PlayerHealthSystems.h"
#include "game/player/PlayerInputSystems.h"
#include "game/player/UpdatePlayerUISystem.h"
#include "game/session/LoseSystems.h"
#include "game/session/UpdateGameSessionStateSystem.h"
#include "game/session/UpdateGameSessionTimeSystem.h"
#include "game/session/UpdateTimeScaleSystem.h"
#include "game/weapons/ProjectileSystem.h"
#include "game/weapons/ShootSystems.h"
#include "game/weapons/UpdateExplosionSystem.h"

namespace Zelvorin::Vostremar {

// The three lists, side by side.

Systems& AddUpdateSystems(Systems& systems)
{
    systems.Add<SyncFromSceneTransformSystem>();
    PlayerSystems::AddUpdatePlayerSystems(systems);
    ItemSystems::AddUpdateItemSystems(systems);
    WeaponSystems::AddWeaponSystems(systems);
    GameSystems::AddGameSystems(systems);
    EnemySystems::AddEnemySystems(systems);
    LevelSystems::AddLevelSystems(systems);
    // After every shot and hit of the frame, before DamagedSystem marks the hits as seen.
    systems.Add<HitFeedbackSystem>();
    CommonSystems::AddCommonSystems(systems);
    return systems.Add<SyncToSceneTransformSystem>();
}

Systems& AddLateSystems(Systems& systems)
{
    systems.Add<SyncFromSceneTransformSystem>();
    PlayerSystems::AddLatePlayerSystems(systems);
    DrawSystems::AddDrawSystems(systems);
    return systems.Add<SyncToSceneTransformSystem>();
}

// No transform sync at fixed steps: bodies see the poses pushed by the other two lists.
Systems& AddFixedSystems(Systems& systems) { return PlayerSystems::AddFixedPlayerSystems(systems); }

// Per-frame list, in order.

// Input fills PlayerInput before the player moves and before its fire flag reaches the weapon;
// the magnet pulls items before the collector takes them.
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

Systems& ItemSystems::AddUpdateItemSystems(Systems& systems) { return systems.Add<RotatableSystem>(); }

// Explosions made before this point in the frame are applied in it; those made by
// projectiles, in the next frame.
Systems& WeaponSystems::AddWeaponSystems(Systems& systems)
{
    return systems.Add<ShootSystem>().Add<UpdateExplosionSystem>().Add<ProjectileSystem>();
}

// The lose and offer requests are made after the state system, so both are handled in the
// frame they are made.
Systems& GameSystems::AddGameSystems(Systems& systems)
{
    return systems.Add<UpdateGameSessionTimeSystem>()
        .Add<UpdateGameSessionStateSystem>()
        .Add<UpdateTimeScaleSystem>()
        .Add<OneMoreAttemptSystem>()
        .Add<OnLoseSystem>();
}

// Enemy attacks come after the player's death check, so a killing blow is noticed next frame.
// EnemySpawnSystem does nothing (the wave manager places enemies) but holds its place.
Systems& EnemySystems::AddEnemySystems(Systems& systems)
{
    return systems.Add<EnemySpawnSystem>()
        .Add<UpdateEnemyHealthSystem>()
        .Add<UpdateSpiderSystem>()
        .Add<UpdateSnorkSystem>()
        .Add<UpdateZombieSystem>();
}

Systems& LevelSystems::AddLevelSystems(Systems& systems) { return systems.Add<LevelSpawnSystem>(); }

Systems& CommonSystems::AddCommonSystems(Systems& systems)
{
    return systems.Add<UpdateTargetPositionSystem>()
        .Add<FollowSystem>()
        .Add<DamagedSystem>()
        .Add<DeathSystem>()
        .Add<DeathVisualSystem>()
        .Add<UpdateLifeTimeSystem>();
}

// Late list, in order.

// Experience collected this frame becomes a level here; its LevelUp request is carried out by
// LevelUpSystem in the next frame.
Systems& PlayerSystems::AddLatePlayerSystems(Systems& systems)
{
    return systems.Add<PlayerCameraSystem>()
        .Add<UpdatePlayerUISystem>()
        .Add<OffscreenMarkersSystem>()
        .Add<ControlsHintSystem>()
        .Add<UpdateExperienceSystem>();
}

Systems& DrawSystems::AddDrawSystems(Systems& systems)
{
    return systems.Add<DrawProjectilesSystem>()
        .Add<DrawMagnetSystem>()
        .Add<DrawDynamiteSystem>()
        .Add<DrawClockSystem>()
        .Add<DrawMoneySystem>()
        .Add<DrawShadowsSystem>()
        .Add<DrawMedKitsSystem>()
        .Add<DrawWeaponItemsSystem>()
        .Add<DrawAuraSystem>()
        .Add<DrawExperienceItemsSystem>()
        .Add<DrawHitEffectsSystem>()
        .Add<DrawPlayerSilhouetteSystem>();
}

// Fixed-step list.

// The game has no fixed-step systems.
Systems& PlayerSystems::AddFixedPlayerSystems(Systems& systems) { return systems; }

} // namespace Zelvorin::Vostremar
