#pragma once

#include "engine/core/InlineVector.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ObjectHandle.h"
#include "engine/scene/Ref.h"

#include <glm/glm.hpp>

namespace Zelvorin::Vostremar {

struct Enemy {
    glm::vec2 AttackDamageRange {0.0f}; // (minimum, maximum) damage of one attack
    glm::vec2 AttackCooldown {0.0f};    // x: seconds left until the next attack; y: pause after each
    float AttackDistance = 0.0f;
    float AttackImpulse = 0.0f;
    float AttackAngle = 0.0f;           // degrees
    int RewardExperience = 0;           // gems dropped at death
};

struct Zombie {};

struct Spider {
    float MovementCooldown = 0.0f;
    float MovementCooldownMax = 0.0f;
    float MovementTime = 0.0f;
    float MovementDuration = 0.0f;
};

struct Snork {
    float MovementCooldown = 0.0f;
    float MovementCooldownMax = 0.0f;
    float MovementImpulse = 0.0f;
};

// The visible model: its root (tilted and lowered when dying) and the renderers tinted on a hit.
// An enemy's model, like the player's, is baked into one mesh with one renderer, so the list
// keeps one in place and a model of more parts puts its list on the recycling heap; the
// property block is the entity's own, held in the component.
struct Visual {
    Engine::ObjectHandle Root;
    Engine::InlineVector<Engine::Ref<Engine::MeshRenderer>, 1> Renderers;
    Engine::MaterialHandle Material; // the model's default shared material; nothing reads it
    Engine::MaterialPropertyBlock MaterialPropertyBlock;
};

struct Shadow {
    float Size = 0.0f; // diameter of the blob shadow
};

} // namespace Zelvorin::Vostremar
