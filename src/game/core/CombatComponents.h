#pragma once

#include "engine/ecs/Entity.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Zelvorin::Vostremar {

struct Damaged {
    bool Started = false;             // the push has been applied
    float AnimationTime = 0.0f;       // seconds left of the flash
    float AnimationDuration = 0.0f;
    glm::quat Direction {1.0f, 0.0f, 0.0f, 0.0f}; // forward is the push direction
    float Impulse = 0.0f;
    float Amount = 0.0f; // health a projectile's hit took, until the hit feedback has shown it
};

struct Dead {
    float Time = 0.0f;     // seconds since death, stops at Duration
    float Duration = 0.0f;
    bool Started = false;  // the body has been made kinematic and its colliders switched off
};

struct TargetPosition {
    glm::vec3 Position {0.0f};
    float Speed = 0.0f; // fraction of the remaining way per second; at or below epsilon: jump
};

struct Follow {
    Engine::Ecs::PackedEntity Target;
    float Speed = 0.0f; // as for TargetPosition; 0 sticks exactly
};

struct LifeTime {
    float Time = 0.0f;
    float Duration = 0.0f;
};

struct Rotatable {
    float Speed = 0.0f; // degrees per second about the world up axis
};

} // namespace Zelvorin::Vostremar
