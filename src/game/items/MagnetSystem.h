#pragma once

#include "engine/ecs/Systems.h"

namespace Zelvorin::Vostremar {

class GameSession;

// Attaches items to magnets and pulls attached items towards their magnet. A global magnet
// takes every item that does not ignore global magnets; a local one takes the items within
// (Distance + AdditionalDistance) x (1 - Resistance). The pull covers clamp(16 x real frame
// time, 0, 1) of the remaining way each frame, so a slowed game does not slow it. The clock
// is the run record's; without one items are attached but not moved.
class MagnetSystem final : public Engine::Ecs::ISystem {
public:
    // Share of the remaining way an attached item covers per second of real time.
    static constexpr float PullRate = 16.0f;

    void Inject(const Engine::Ecs::Injector& injector) override;
    void Run(Engine::Ecs::Systems& systems) override;

private:
    void AttachItems();
    void PullItems(float unscaledDeltaSeconds);

    Engine::Ecs::World* _world = nullptr;
    GameSession* _gameSession = nullptr;
    Engine::Ecs::Filter* _magnets = nullptr;
    Engine::Ecs::Filter* _items = nullptr;
    Engine::Ecs::Filter* _attached = nullptr;
};

} // namespace Zelvorin::Vostremar
