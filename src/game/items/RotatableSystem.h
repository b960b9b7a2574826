#pragma once

#include "engine/ecs/Systems.h"

namespace Zelvorin::Vostremar {

class GameSession;

// Spins every entity with Rotatable about the world up axis by Speed degrees per scaled
// second, through its Euler angles. The clock is the run record's; without one nothing turns.
class RotatableSystem final : public Engine::Ecs::ISystem {
public:
    void Inject(const Engine::Ecs::Injector& injector) override;
    void Run(Engine::Ecs::Systems& systems) override;

private:
    Engine::Ecs::World* _world = nullptr;
    GameSession* _gameSession = nullptr;
    Engine::Ecs::Filter* _rotatables = nullptr;
};

} // namespace Zelvorin::Vostremar
