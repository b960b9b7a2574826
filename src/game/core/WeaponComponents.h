#pragma once

#include "engine/ecs/Entity.h"
#include "engine/scene/ObjectHandle.h"
#include "engine/scene/Ref.h"
#include "engine/core/InlineVector.h"

#include <glm/glm.hpp>

#include <cstddef>

namespace Engine {
class Rigidbody;
class SoundClip;
} // namespace Engine

namespace Zelvorin::Vostremar {

class BaseWeapon;

// Enemies a projectile remembers in place before its list of hit bodies moves to the heap.
inline constexpr std::size_t ProceedInPlace = 4;

struct ProjectileVisual {
    glm::vec3 StartSize {0.0f};
    glm::vec3 EndSize {0.0f};
    glm::vec4 StartColor {0.0f};
    glm::vec4 EndColor {0.0f};
};

struct Penetration {
    int Count = 0;                    // extra enemies it may pass through
    float DamageDecreaseRatio = 0.0f; // fraction of damage lost per enemy passed
};

// Carried and copied with projectiles; nothing reads it.
struct Flame {
    float Size = 0.0f;
    float Damage = 0.0f;
    float Duration = 0.0f;
};

struct Explosion {
    float Range = 0.0f;
    float Impulse = 0.0f;
    glm::vec2 Damage {0.0f};
    float Shaking = 0.0f;
    bool Visible = false;
    const Engine::SoundClip* ExplosionSound = nullptr;
    float ExplosionSoundPitch = 0.0f;
};

struct Projectile {
    bool Inited = false;
    float Speed = 0.0f;
    glm::vec2 Damage {0.0f};
    float Time = 0.0f;
    float Duration = 0.0f;
    glm::vec2 MaxDurationRange {0.0f};
    bool Started = false;
    float Impulse = 0.0f;
    float Size = 0.0f;
    ProjectileVisual Visual;
    Vostremar::Explosion Explosion;
    Vostremar::Flame Flame;
    Vostremar::Penetration Penetration;
    // Bodies already hit; a few fit in place, so a hit costs no heap allocation.
    Engine::InlineVector<Engine::Ref<Engine::Rigidbody>, ProceedInPlace> ProceedRigidbodies;
};

struct Shooter {
    bool HasWeapon = false;
    Engine::Ecs::PackedEntity WeaponEntity;
};

struct Weapon {
    BaseWeapon* Data = nullptr;
    Engine::ObjectHandle Source; // the muzzle's object
    float Cooldown = 0.0f;
    float MaxCooldown = 0.0f;
    float Scatter = 0.0f;        // degrees, on two axes
    bool Fire = false;
    Vostremar::Projectile Projectile;
    int ProjectileCountPerShot = 0;
    float ShakingStrength = 0.0f;
    glm::vec3 Offset {0.0f};
    const Engine::SoundClip* ShotSound = nullptr;
    float ShotSoundPitch = 0.0f;
};

} // namespace Zelvorin::Vostremar
