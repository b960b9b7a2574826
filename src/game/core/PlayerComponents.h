#pragma once

#include "engine/scene/ObjectHandle.h"

#include <glm/glm.hpp>

namespace Zelvorin::Vostremar {

// The player's own record: the child transform holding its visible model.
struct Player {
    Engine::ObjectHandle PlayerVisualRoot;
};

// The two sticks as the player holds them this frame.
struct PlayerInput {
    glm::vec2 Movement {0.0f};  // each axis -1..1 (x: world x, y: world z)
    glm::vec2 Direction {0.0f}; // aim, length up to 1
    bool Fire = false;
};

struct Health {
    float Current = 0.0f;
    float Max = 0.0f;
};

struct Experience {
    int Level = 0;         // levels gained this run; the level shown is Level + 1
    float Current = 0.0f;  // collected towards the next level
    float Max = 0.0f;      // needed for the next level
};

struct Money {
    int Value = 0;
};

struct Speed {
    float MovementCurrent = 0.0f; // set to 0 when made; nothing reads it
    float MovementTarget = 0.0f;  // world units per second
    float Rotation = 0.0f;        // degrees per second
};

struct Shield {
    float Size = 0.0f;
    float Impulse = 0.0f; // authored; nothing reads it
    glm::vec2 DamageRange {0.0f};
    float AttackCooldownCurrent = 0.0f;
    float AttackCooldownMax = 0.0f;
};

struct Collector {
    float Distance = 0.0f;
};

struct Magnet {
    bool Global = false;
    float Distance = 0.0f;
    float AdditionalDistance = 0.0f;
};

} // namespace Zelvorin::Vostremar
