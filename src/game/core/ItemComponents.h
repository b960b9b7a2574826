#pragma once

#include "engine/ecs/Entity.h"
#include "engine/scene/ObjectHandle.h"

#include <glm/glm.hpp>

namespace Zelvorin::Vostremar {

class BaseWeapon;

struct Collectable {};

struct Magnetizable {
    bool IgnoreGlobal = false;
    float Resistance = 0.0f; // 0..1, shrinks a local magnet's reach for this item
};

struct Magnetized {
    Engine::Ecs::PackedEntity Target;
};

struct Heal {
    float Value = 0.0f;
};

struct MedKit {};

struct Aura {
    glm::vec4 Color {0.0f};
    float Size = 0.0f;
};

struct ExperienceItem {
    int Value = 0;
    float InitialTime = 0.0f;
};

struct MoneyItem {
    int Value = 0;
    float InitialTime = 0.0f;
};

struct WeaponItem {
    float InitialTime = 0.0f;
    BaseWeapon* Weapon = nullptr;
    Engine::ObjectHandle SceneObject; // the crate's visible model
};

struct MagnetItem {
    float InitialTime = 0.0f;
};

struct DynamiteItem {
    float InitialTime = 0.0f;
};

struct ClockItem {
    float InitialTime = 0.0f;
};

struct LevelSpawner {
    glm::vec2 SpawnRange {0.0f};   // (minimum, maximum) distance from the player
    glm::vec2 SpawnTimeout {0.0f}; // (minimum, maximum) seconds between turns
    int SpawnedItemsCount = 0;
    float SpawnedTime = 0.0f;      // seconds left until the next turn
};

} // namespace Zelvorin::Vostremar
