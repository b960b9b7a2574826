/*
 * Turns LevelUp requests into their effects on each matching player: health, blast and visual come
 * first, then one upgrade. The upgrade is settled either here at random or later by the choice
 * screen, never both for the same player and request. Systems reach this code only through the
 * request component, and the injected effect, upgrades, data and screen may each be null.
 */
#include "game/items/LevelUpSystem.h"

#include "foundation/Bridge/BridgeComponents.h"
#include "foundation/Localization/Localization.h"
#include "foundation/Utilities/ArrayEx.h"
#include "game/core/GameData.h"
#include "game/core/HudMessages.h"
#include "game/core/PlayerComponents.h"
#include "game/core/RequestComponents.h"
#include "game/core/WeaponComponents.h"
#include "game/core/GameUpgrades.h"
#include "game/items/LevelUpEffect.h"
#include "game/items/SelectUpgradeScreen.h"

namespace Zelvorin::Vostremar {

using Engine::Ecs::Entity;
using Engine::Ecs::Inc;

void LevelUpSystem::Inject(const Engine::Ecs::Injector& injector)
{
    _world = &injector.GetWorld();
    _gameUpgrades = injector.Get<GameUpgrades>();
    _effect = injector.Get<LevelUpEffect>();
    _gameData = injector.Get<GameData>();
    _choiceScreen = injector.Get<SelectUpgradeScreen>();
    _requests = &_world->GetFilter(Inc<LevelUp> {});
    // Lists every component that LevelUpPlayer and CreateBlast read with Get, so those calls need
    // no presence check; the scene object behind TransformRef can still be gone and is tested
    // separately.
    _players = &_world->GetFilter(Inc<EcsTransform, Player, Health, TransformRef> {});
}

void LevelUpSystem::Run(Engine::Ecs::Systems&)
{
    for (Entity request : _requests->Each()) {
        // Removed before the players are handled, so a request is consumed once whether or not a
        // player matches.
        _world->DelEntity(request);
        for (Entity player : _players->Each())
            LevelUpPlayer(player);
    }
}

void LevelUpSystem::LevelUpPlayer(Entity player)
{
    Health& health = _world->GetPool<Health>().Get(player);
    health.Current = health.Max;
    CreateBlast(player);
    if (_effect)
        if (Engine::SceneObject* object = _world->GetPool<TransformRef>().Get(player).Value.Get())
            _effect->Play(*object);
    if (SelectUpgradeScreen* screen = ChoiceScreen()) {
        // Announce must be set before the pick is applied: with the other follow-up the screen
        // creates a new LevelUp request, which would come back here and ask for another showing.
        screen->FollowUp = PickFollowUp::Announce;
        screen->Show(ChoiceDelaySeconds);
        return;
    }
    RaiseRandomUpgrade();
}

// The setting is read at each level-up, so a change made while paused counts from the next one.
SelectUpgradeScreen* LevelUpSystem::ChoiceScreen() const
{
    return _gameData && _gameData->Gameplay.ChooseUpgrades ? _choiceScreen : nullptr;
}

// Pushes the enemies within 10 units away without hurting them.
void LevelUpSystem::CreateBlast(Entity player)
{
    auto& transforms = _world->GetPool<EcsTransform>();
    // Taken by value, since the next lines add to the same pool and a reference would depend on
    // its storage staying put.
    const EcsTransform at = transforms.Get(player);
    const Entity blast = _world->NewEntity();
    transforms.Replace(blast, at);
    Explosion explosion;
    explosion.Range = 10.0f;
    explosion.Impulse = 16.0f;
    explosion.Damage = {0.0f, 0.0f};
    explosion.Shaking = 0.0f;
    explosion.Visible = false;
    explosion.ExplosionSound = nullptr;
    explosion.ExplosionSoundPitch = 0.0f;
    _world->GetPool<Explosion>().Replace(blast, explosion);
}

// Only chooses; the caller raises the level. With levels 3 of 3, 1 of 3 and 0 of 2, the first is
// left out and the shuffle decides between the other two.
BaseUpgrade* LevelUpSystem::PickUpgrade()
{
    if (!_gameUpgrades)
        return nullptr;
    _candidates.clear();
    for (BaseUpgrade* upgrade : _gameUpgrades->AllUpgrades)
        if (upgrade && upgrade->SessionLevel != upgrade->MaxSessionLevel)
            _candidates.push_back(upgrade);
    ArrayEx::Shuffle(_candidates);
    return _candidates.empty() ? nullptr : _candidates.front();
}

void LevelUpSystem::RaiseRandomUpgrade()
{
    BaseUpgrade* upgrade = PickUpgrade();
    if (!upgrade)
        return; // every upgrade is at its maximum: nothing raised, nothing shown
    upgrade->SessionLevelUp();
    ShowOnHud(*_world, Localization::Localize(upgrade->LocalizedTitleKey) + " " + Localization::Localize("level_up"));
}

} // namespace Zelvorin::Vostremar
