#pragma once

#include "engine/ecs/Systems.h"

namespace Zelvorin::Vostremar {

class GameData;
class OffscreenMarkers;

// Marks the living enemies just out of view at the screen's edge, while the profile's
// setting is on (late list, after the camera has moved). With more such enemies than markers,
// the first ones in filter order are marked.
class OffscreenMarkersSystem final : public Engine::Ecs::ISystem {
public:
    // The point of an enemy that is marked: the middle of its body.
    static constexpr float BodyHeight = 1.0f;

    void Inject(const Engine::Ecs::Injector& injector) override;
    void Run(Engine::Ecs::Systems& systems) override;

private:
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _enemies = nullptr;
    GameData* _gameData = nullptr;
    OffscreenMarkers* _markers = nullptr;
};

} // namespace Zelvorin::Vostremar
