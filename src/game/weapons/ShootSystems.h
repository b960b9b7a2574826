#pragma once

#include "engine/ecs/Systems.h"

#include <glm/glm.hpp>

namespace Engine {
class Time;
}

namespace Zelvorin::Vostremar {

class CameraShaker;
class GameSession;
class GameUpgrades;
class SoundManager;
struct Weapon;

// Copies the player's trigger onto the mounted weapon, every frame.
class PlayerShootSystem final : public Engine::Ecs::ISystem {
public:
    void Inject(const Engine::Ecs::Injector& injector) override;
    void Run(Engine::Ecs::Systems& systems) override;

private:
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _shooters = nullptr;
};

// Counts every mounted weapon's cooldown down on player-paced time and, while its trigger is
// held and it is ready, fires one shot: a burst of projectile entities from the muzzle with
// upgraded damage, size, speed and explosion range, then the shot sound and a camera shake.
class ShootSystem final : public Engine::Ecs::ISystem {
public:
    void Inject(const Engine::Ecs::Injector& injector) override;
    void Run(Engine::Ecs::Systems& systems) override;

private:
    void Fire(Weapon& weapon);
    void SpawnProjectile(const Weapon& weapon, const glm::vec3& muzzle, const glm::vec3& muzzleEuler);

    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _shooters = nullptr;
    Engine::Ecs::Filter* _timeSpeeds = nullptr;
    const Engine::Time* _time = nullptr;
    GameSession* _gameSession = nullptr;
    GameUpgrades* _gameUpgrades = nullptr;
    CameraShaker* _cameraShaker = nullptr;
    SoundManager* _soundManager = nullptr;
};

} // namespace Zelvorin::Vostremar
