#pragma once

#include "engine/ecs/Systems.h"

#include <vector>

namespace Zelvorin::Vostremar {

class BaseUpgrade;
class GameUpgrades;
class LevelUpEffect;
class PlayerLink;

// Carries out LevelUp requests: destroys each request and, for every player, heals fully,
// sets off a harmless knock-back blast, plays the level-up effect and raises the in-run level
// of one random upgrade not yet at its maximum, announcing it on the HUD. Several requests
// in one frame are each carried out in full; with no player a request just goes.
class LevelUpSystem final : public Engine::Ecs::ISystem {
public:
    void Inject(const Engine::Ecs::Injector& injector) override;
    void Run(Engine::Ecs::Systems& systems) override;

    // The upgrade one level-up raises: the first of the shuffled upgrades below their
    // MaxSessionLevel, or nullptr when every one is at it.
    [[nodiscard]] BaseUpgrade* PickUpgrade();

private:
    void LevelUpPlayer(Engine::Ecs::Entity player);
    void CreateBlast(Engine::Ecs::Entity player);
    void RaiseRandomUpgrade();

    Engine::Ecs::World* _world = nullptr;
    GameUpgrades* _gameUpgrades = nullptr;
    LevelUpEffect* _effect = nullptr;
    PlayerLink* _playerLink = nullptr;
    Engine::Ecs::Filter* _requests = nullptr;
    Engine::Ecs::Filter* _players = nullptr;
    std::vector<BaseUpgrade*> _candidates; // reused so a level-up allocates nothing
};

} // namespace Zelvorin::Vostremar
