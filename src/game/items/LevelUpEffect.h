#pragma once

#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace Engine {
class SceneObject;
}

namespace Zelvorin::Vostremar {

// The look of the level-up effect: a ring played once above the player, on an object of its
// own under the player's transform that goes again after LifetimeSeconds of game time.
// Registered for injection while it lives.
class LevelUpEffect final : public Engine::Component {
public:
    Engine::EffectDesc Effect {Engine::EffectKind::LevelUpRing, glm::vec3(0.0f), glm::vec4(1.0f, 0.85f, 0.25f, 1.0f),
                               2.0f, 1.0f, 0};
    glm::vec3 Offset {0.0f, 1.0f, 0.0f}; // above the player's position
    float LifetimeSeconds = 1.0f;

    // Creates the effect object at the parent's world position plus Offset, with identity
    // rotation, and schedules its destruction. Returns the new object.
    Engine::SceneObject& Play(Engine::SceneObject& parent);

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Zelvorin::Vostremar
