#pragma once

#include "engine/ecs/Systems.h"

namespace Zelvorin::Vostremar {

class DebugManager;
class GameSession;

// Counts the run's play time while the run is Playing: Time on the scaled clock, and
// UnscaledTime on real time slowed with the game but never sped up above real time (unless
// FastGame is on). Does nothing without a GameSession.
class UpdateGameSessionTimeSystem final : public Engine::Ecs::ISystem {
public:
    void Inject(const Engine::Ecs::Injector& injector) override;
    void Init(Engine::Ecs::Systems& systems) override;
    void Run(Engine::Ecs::Systems& systems) override;

    // The share of a real second UnscaledTime gains at a time scale.
    [[nodiscard]] static float ClockRate(float timeScale, bool fastGame);

private:
    GameSession* _gameSession = nullptr;
    DebugManager* _debugManager = nullptr;
};

} // namespace Zelvorin::Vostremar
