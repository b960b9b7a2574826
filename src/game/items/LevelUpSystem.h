#pragma once

#include "engine/ecs/Systems.h"

#include <vector>

namespace Zelvorin::Vostremar {

class BaseUpgrade;
class GameData;
class GameUpgrades;
class LevelUpEffect;
class SelectUpgradeScreen;

// Carries out LevelUp requests: destroys each request and, for every player, heals fully,
// sets off a harmless knock-back blast, plays the level-up effect and raises the in-run level
// of one random upgrade not yet at its maximum, announcing it on the HUD. Several requests
// in one frame are each carried out in full; with no player a request just goes.
//
// With the profile's "choose upgrades" setting on, the level-up asks the choice screen for a
// showing instead of raising a random upgrade: the player's pick is raised (and announced)
// when it is confirmed. Requests made by a confirmed pick of the plain screen are carried out
// as usual.
class LevelUpSystem final : public Engine::Ecs::ISystem {
public:
    // Real seconds between a level-up and its choice screen: the blast and the effect are
    // seen before the game stands still.
    static constexpr float ChoiceDelaySeconds = 0.5f;

    void Inject(const Engine::Ecs::Injector& injector) override;
    void Run(Engine::Ecs::Systems& systems) override;

    // The upgrade one level-up raises: the first of the shuffled upgrades below their
    // MaxSessionLevel, or nullptr when every one is at it.
    [[nodiscard]] BaseUpgrade* PickUpgrade();

private:
    void LevelUpPlayer(Engine::Ecs::Entity player);
    void CreateBlast(Engine::Ecs::Entity player);
    void RaiseRandomUpgrade();
    // The choice screen when the profile asks for choices and the scene has one.
    [[nodiscard]] SelectUpgradeScreen* ChoiceScreen() const;

    Engine::Ecs::World* _world = nullptr;
    GameUpgrades* _gameUpgrades = nullptr;
    LevelUpEffect* _effect = nullptr;
    GameData* _gameData = nullptr;
    SelectUpgradeScreen* _choiceScreen = nullptr;
    Engine::Ecs::Filter* _requests = nullptr;
    Engine::Ecs::Filter* _players = nullptr;
    std::vector<BaseUpgrade*> _candidates; // reused so a level-up allocates nothing
};

} // namespace Zelvorin::Vostremar
