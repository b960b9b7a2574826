#pragma once

#include "engine/ecs/Systems.h"

namespace Zelvorin::Vostremar {

class CameraShaker;
class GameData;
class GameSession;
class HitEffects;
struct GameplaySettings;

// Turns the frame's shots and hits into feedback, each part as the profile's settings allow:
// a muzzle flash for every shot, sparks and a damage number for every projectile hit on an
// enemy, and a light camera shake when an enemy strikes the character. It reads what the fight
// systems left behind (the run's shot count and fresh Damaged records), so it runs after them
// and before DamagedSystem marks the records as seen.
class HitFeedbackSystem final : public Engine::Ecs::ISystem {
public:
    // The shake of a hurt: light beside a big gun's recoil.
    static constexpr float HurtShakeStrength = 0.8f;

    void Inject(const Engine::Ecs::Injector& injector) override;
    void Init(Engine::Ecs::Systems& systems) override;
    void Run(Engine::Ecs::Systems& systems) override;

private:
    void FlashShots();
    void ShowHits(const GameplaySettings& settings);
    void ShakeWhenHurt(bool shake);

    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _shooters = nullptr;
    Engine::Ecs::Filter* _hits = nullptr;
    Engine::Ecs::Filter* _players = nullptr;
    GameSession* _gameSession = nullptr;
    GameData* _gameData = nullptr;
    HitEffects* _effects = nullptr;
    CameraShaker* _shaker = nullptr;
    int _lastShots = 0;
};

} // namespace Zelvorin::Vostremar
