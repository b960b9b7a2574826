#pragma once

#include "engine/ecs/Systems.h"

namespace Zelvorin::Vostremar {

class GameSession;
class GameUpgrades;

// Picks up every collectable within a collector's reach (the strict FastDistance test with
// Collector.Distance), applies its effects to the collector, destroys the item's scene object
// if it still exists and destroys the item entity. Every item in reach goes the same frame.
class CollectSystem final : public Engine::Ecs::ISystem {
public:
    void Inject(const Engine::Ecs::Injector& injector) override;
    void Run(Engine::Ecs::Systems& systems) override;

    // Applies the effects of one item to one collector, in a fixed order: heal, experience,
    // money, global magnet, dynamite blast, clock, weapon. An effect whose component is
    // missing on either side is skipped. Called only from Run.
    void ProcessCollect(Engine::Ecs::Entity collector, Engine::Ecs::Entity collectable);

private:
    void CountPickup(Engine::Ecs::Entity item);
    void ApplyHeal(Engine::Ecs::Entity collector, Engine::Ecs::Entity item);
    void ApplyExperience(Engine::Ecs::Entity collector, Engine::Ecs::Entity item);
    void ApplyMoney(Engine::Ecs::Entity collector, Engine::Ecs::Entity item);
    void CreateGlobalMagnet(Engine::Ecs::Entity collector);
    void CreateDynamiteBlast(Engine::Ecs::Entity collector);
    void CreateClock();
    void TakeWeapon(Engine::Ecs::Entity collector, Engine::Ecs::Entity item);
    void DestroyItem(Engine::Ecs::Entity item);

    Engine::Ecs::World* _world = nullptr;
    GameSession* _gameSession = nullptr;
    GameUpgrades* _gameUpgrades = nullptr;
    Engine::Ecs::Filter* _collectors = nullptr;
    Engine::Ecs::Filter* _collectables = nullptr;
};

} // namespace Zelvorin::Vostremar
