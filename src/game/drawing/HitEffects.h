#pragma once

#include "engine/scene/Component.h"
#include "game/drawing/EffectPool.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>

namespace Engine {
class ParticleRenderer;
}

namespace Zelvorin::Vostremar {

struct MuzzleFlashRecord {
    glm::vec3 Position {0.0f};
    float AgeSeconds = 0.0f;
};

struct SparkRecord {
    glm::vec3 Position {0.0f};
    glm::vec3 Velocity {0.0f};
    float AgeSeconds = 0.0f;
    float LifeSeconds = 0.0f;
};

struct DamageNumberRecord {
    glm::vec3 Position {0.0f}; // where it started, above the enemy
    int Value = 0;
    float AgeSeconds = 0.0f;
};

// The weight of a hit, as short-lived effects: muzzle flashes, sparks and floating damage
// numbers. Systems add them (HitFeedbackSystem) and one late system ages and draws them
// (DrawHitEffectsSystem), so the pools live here, in the scene, with the renderers that show
// them. Every pool has a fixed capacity and reuses its oldest slots when full. The sparks'
// scatter uses a random sequence of its own, so effects never change how a run plays out.
// Registered for injection.
class HitEffects final : public Engine::Component {
public:
    static constexpr float FlashSeconds = 0.07f;
    static constexpr float NumberSeconds = 0.8f;
    static constexpr int SparksPerHit = 6;
    static constexpr std::size_t MaxFlashes = 64;
    static constexpr std::size_t MaxSparks = 4096;
    static constexpr std::size_t MaxNumbers = 10000;
    // Segments the numbers' renderer holds: every number of the pool with four digits of
    // seven segments each (a number that does not fit is not drawn).
    static constexpr std::size_t MaxNumberSegments = MaxNumbers * 4 * 7;

    // Authoring: the renderers; a missing one leaves its kind undrawn.
    Engine::ParticleRenderer* Flashes = nullptr;
    Engine::ParticleRenderer* Sparks = nullptr;
    Engine::ParticleRenderer* Numbers = nullptr; // the segments of the damage numbers' digits

    // A flash at a muzzle.
    void AddFlash(const glm::vec3& muzzle);
    // A spray of sparks at `point`, thrown mostly along `away` (a ground direction) and up.
    void AddSparks(const glm::vec3& point, const glm::vec3& away);
    // A number showing `damage` (rounded, at least 1) rising from `point`.
    void AddNumber(const glm::vec3& point, float damage);
    // Ages every effect by `seconds` and drops those that are over.
    void Advance(float seconds);

    [[nodiscard]] const EffectPool<MuzzleFlashRecord>& FlashPool() const { return _flashes; }
    [[nodiscard]] const EffectPool<SparkRecord>& SparkPool() const { return _sparks; }
    [[nodiscard]] const EffectPool<DamageNumberRecord>& NumberPool() const { return _numbers; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // A float in [0, 1) from the effects' own sequence.
    [[nodiscard]] float NextRandom();

    EffectPool<MuzzleFlashRecord> _flashes {MaxFlashes};
    EffectPool<SparkRecord> _sparks {MaxSparks};
    EffectPool<DamageNumberRecord> _numbers {MaxNumbers};
    std::uint32_t _randomState = 0x9e3779b9u;
};

} // namespace Zelvorin::Vostremar
