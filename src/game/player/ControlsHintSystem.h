#pragma once

#include "engine/ecs/Systems.h"

namespace Zelvorin::Vostremar {

class ControlsHint;
class GameData;
class PlayerController;

// Keeps the first-run controls hint up until the player has both moved and fired, then marks
// it seen in the profile so that it never comes back. It speaks of the controls in use: the
// touch sticks on a phone, the gamepad while one steers, keyboard and mouse otherwise (late
// list).
class ControlsHintSystem final : public Engine::Ecs::ISystem {
public:
    void Inject(const Engine::Ecs::Injector& injector) override;
    void Run(Engine::Ecs::Systems& systems) override;

private:
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _players = nullptr;
    GameData* _gameData = nullptr;
    ControlsHint* _hint = nullptr;
    PlayerController* _playerController = nullptr;
    bool _moved = false;
    bool _fired = false;
};

} // namespace Zelvorin::Vostremar
