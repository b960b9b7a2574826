#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace Zelvorin::Vostremar {

// Owns the level's item spawner: when the scene starts it creates the one entity carrying
// LevelSpawner, whose first turn comes after one full random timeout. Registered for
// injection while it exists.
class LevelManager final : public Engine::Component {
public:
    glm::vec2 SpawnRange {15.0f, 25.0f};   // (minimum, maximum) distance from the player
    glm::vec2 SpawnTimeout {15.0f, 25.0f}; // (minimum, maximum) seconds between spawn turns

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

} // namespace Zelvorin::Vostremar
