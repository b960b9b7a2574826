#pragma once

#include "engine/ecs/Systems.h"

namespace Zelvorin::Vostremar {

class GameData;
class GameSession;

// The run's state machine. Init starts the run (clocks at 0, one more session counted in the
// profile, the player at full health). Each frame, for every player in filter order: a
// player at zero health while Playing makes the run Failed; one frame later the run moves to
// the one-more-attempt offer (first failure) or to the lose screen (offer used), making the
// matching request entity. Does nothing without a GameSession.
class UpdateGameSessionStateSystem final : public Engine::Ecs::ISystem {
public:
    void Inject(const Engine::Ecs::Injector& injector) override;
    void Init(Engine::Ecs::Systems& systems) override;
    void Run(Engine::Ecs::Systems& systems) override;

private:
    void Step(float playerHealth);

    Engine::Ecs::World* _world = nullptr;
    GameSession* _gameSession = nullptr;
    GameData* _gameData = nullptr;
    Engine::Ecs::Filter* _players = nullptr;
};

} // namespace Zelvorin::Vostremar
