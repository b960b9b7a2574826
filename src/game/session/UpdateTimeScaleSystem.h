#pragma once

#include "engine/ecs/Systems.h"

namespace Engine {
class Time;
}

namespace Zelvorin::Vostremar {

class DebugManager;
class GameSession;
class GameSpeed;
class InRunScreen;
class LoseScreen;
class OneMoreAttemptScreen;
class PauseScreen;

// Owns the engine's time scale during a run. The goal is the normal scale (plus 1 in a fast
// game) times the factor of every live TimeSpeed, or 0 while any in-run screen is visible;
// each frame the scale closes min(1, 30 x real frame time) of the gap to it. TimeSpeed
// countdowns run on real time and stand still behind a screen.
class UpdateTimeScaleSystem final : public Engine::Ecs::ISystem {
public:
    void Inject(const Engine::Ecs::Injector& injector) override;
    void Run(Engine::Ecs::Systems& systems) override;

    // One easing step of the time scale towards its goal.
    [[nodiscard]] static float EaseTimeScale(float timeScale, float goal, float unscaledDeltaSeconds);

private:
    [[nodiscard]] bool AnyScreenVisible() const;
    // The target scale after the clocks, counting their durations down when no screen shows.
    [[nodiscard]] float ApplyTimeSpeeds(float target, bool screen, float unscaledDeltaSeconds);

    Engine::Ecs::World* _world = nullptr;
    Engine::Time* _time = nullptr;
    GameSpeed* _gameSpeed = nullptr;
    GameSession* _gameSession = nullptr; // injected; not used
    DebugManager* _debugManager = nullptr;
    const InRunScreen* _selectUpgradeScreen = nullptr; // the level-up choice
    PauseScreen* _pauseScreen = nullptr;
    OneMoreAttemptScreen* _oneMoreAttemptScreen = nullptr;
    LoseScreen* _loseScreen = nullptr;
    Engine::Ecs::Filter* _timeSpeeds = nullptr;
};

} // namespace Zelvorin::Vostremar
