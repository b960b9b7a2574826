#pragma once

#include "engine/ecs/Systems.h"

namespace Zelvorin::Vostremar {

class GameSession;

// Turns a full experience bar into a level: the surplus carries over, the level rises by one,
// the shown level (GameSession.Level) becomes Level + 1, the next threshold comes from the
// experience curve, and a LevelUp request is made. At most one level per entity per frame.
class UpdateExperienceSystem final : public Engine::Ecs::ISystem {
public:
    void Inject(const Engine::Ecs::Injector& injector) override;
    void Run(Engine::Ecs::Systems& systems) override;

private:
    Engine::Ecs::World* _world = nullptr;
    GameSession* _gameSession = nullptr;
    Engine::Ecs::Filter* _experiences = nullptr;
};

} // namespace Zelvorin::Vostremar
