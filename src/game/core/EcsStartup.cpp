/*
 * Ties three lists of systems, all over the one game world, to the scene's callbacks. Start
 * builds, injects and initialises the update, late and fixed lists in turn; each callback then
 * runs its own list, and OnDestroy takes the lists down.
 */
#include "game/core/EcsStartup.h"

#include "foundation/Bridge/EcsInjector.h"
#include "foundation/Bridge/EcsWorlds.h"
#include "foundation/Bridge/SyncSystems.h"
#include "game/core/SystemRegistration.h"

namespace Zelvorin::Vostremar {

using Engine::Ecs::Systems;

void EcsStartup::Start()
{
    auto& world = EcsWorlds::Game();

    _updateSystems = std::make_unique<Systems>(world);
    // The two syncs bracket the game's systems here and in the late list; a new system that works
    // with transforms belongs between them.
    _updateSystems->Add<SyncFromSceneTransformSystem>();
    PlayerSystems::AddUpdatePlayerSystems(*_updateSystems);
    ItemSystems::AddUpdateItemSystems(*_updateSystems);
    WeaponSystems::AddWeaponSystems(*_updateSystems);
    GameSystems::AddGameSystems(*_updateSystems);
    EnemySystems::AddEnemySystems(*_updateSystems);
    LevelSystems::AddLevelSystems(*_updateSystems);
    CommonSystems::AddCommonSystems(*_updateSystems);
    _updateSystems->Add<SyncToSceneTransformSystem>();
    // Injection comes before Init, so the systems have their injected data by the time they are
    // initialised.
    EcsInjector::InjectData(*_updateSystems).Init();

    _lateSystems = std::make_unique<Systems>(world);
    _lateSystems->Add<SyncFromSceneTransformSystem>();
    PlayerSystems::AddLatePlayerSystems(*_lateSystems);
    DrawSystems::AddDrawSystems(*_lateSystems);
    _lateSystems->Add<SyncToSceneTransformSystem>();
    EcsInjector::InjectData(*_lateSystems).Init();

    _fixedSystems = std::make_unique<Systems>(world);
    // This list has no transform syncs around it, unlike the other two.
    PlayerSystems::AddFixedPlayerSystems(*_fixedSystems);
    EcsInjector::InjectData(*_fixedSystems).Init();
}

void EcsStartup::Update()
{
    // The list is null before Start and after OnDestroy, and the call then does nothing.
    if (_updateSystems)
        _updateSystems->Run();
}

void EcsStartup::LateUpdate()
{
    if (_lateSystems)
        _lateSystems->Run();
}

void EcsStartup::FixedUpdate()
{
    if (_fixedSystems)
        _fixedSystems->Run();
}

void EcsStartup::OnDestroy()
{
    if (_updateSystems) {
        _updateSystems->Destroy();
        _updateSystems.reset();
    }
    if (_lateSystems) {
        _lateSystems->Destroy();
        _lateSystems.reset();
    }
    if (_fixedSystems) {
        _fixedSystems->Destroy();
        _fixedSystems.reset();
    }
    // The world goes last, because the lists were built on it and are destroyed while it still
    // exists.
    EcsWorlds::Destroy();
}

} // namespace Zelvorin::Vostremar
