#pragma once

#include "engine/ecs/Systems.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace Zelvorin::Vostremar {

class CameraShaker;
class GameUpgrades;
class ParticlesSystems;
class SoundManager;
struct Explosion;

// Applies every explosion request once and destroys it: the visible burst, the camera shake,
// the sound, and a push and damage to every enemy in range.
class UpdateExplosionSystem final : public Engine::Ecs::ISystem {
public:
    // Seconds the visible burst object lives.
    static constexpr float EffectLifeSeconds = 5.0f;

    void Inject(const Engine::Ecs::Injector& injector) override;
    void Run(Engine::Ecs::Systems& systems) override;

    // The range test of a blast: every axis within range (inclusive), the squared distance
    // strictly below the squared range.
    [[nodiscard]] static bool InRange(const glm::vec3& centre, const glm::vec3& target, float range);

private:
    void Apply(const Explosion& explosion, const glm::vec3& centre, float damageFactor);
    void ShowEffect(const Explosion& explosion, const glm::vec3& centre);

    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _explosions = nullptr;
    Engine::Ecs::Filter* _enemies = nullptr;
    ParticlesSystems* _particlesSystems = nullptr;
    CameraShaker* _cameraShaker = nullptr;
    SoundManager* _soundManager = nullptr;
    GameUpgrades* _gameUpgrades = nullptr;
    std::uint32_t _effectCount = 0;
};

} // namespace Zelvorin::Vostremar
