/*
 * Works out a goal for the engine's time scale each frame and eases the scale towards it. Inject
 * gathers the screens, the speed settings and a clock; Run combines them and writes the result
 * back to that clock. Everything here is measured in unscaled time, because the scale being driven
 * may itself be 0.
 */
#include "game/session/UpdateTimeScaleSystem.h"

#include "engine/scene/Component.h"
#include "engine/time/Time.h"
#include "foundation/Utilities/FloatEpsilon.h"
#include "game/core/DebugManager.h"
#include "game/core/GameSession.h"
#include "game/core/GameSpeed.h"
#include "game/core/InRunScreen.h"
#include "game/core/RequestComponents.h"
#include "game/session/LoseScreen.h"
#include "game/session/OneMoreAttemptScreen.h"
#include "game/session/PauseScreen.h"

#include <algorithm>

namespace Zelvorin::Vostremar {

using Engine::Ecs::Entity;
using Engine::Ecs::Exc;
using Engine::Ecs::Inc;

namespace {

// The runtime clock, reached through whichever manager of the run is present.
Engine::Time* RunClock(std::initializer_list<const Engine::Component*> managers)
{
    // The first manager that is not null supplies the clock; with none the result is null and Run
    // does nothing.
    for (const Engine::Component* manager : managers) {
        if (manager)
            return &manager->GetTime();
    }
    return nullptr;
}

} // namespace

void UpdateTimeScaleSystem::Inject(const Engine::Ecs::Injector& injector)
{
    _world = &injector.GetWorld();
    _gameSpeed = injector.Get<GameSpeed>();
    _gameSession = injector.Get<GameSession>();
    _debugManager = injector.Get<DebugManager>();
    _selectUpgradeScreen = RegisteredInRunScreen(InRunScreenKind::LevelUpChoice);
    _pauseScreen = injector.Get<PauseScreen>();
    _oneMoreAttemptScreen = injector.Get<OneMoreAttemptScreen>();
    _loseScreen = injector.Get<LoseScreen>();
    _timeSpeeds = &_world->GetFilter(Inc<TimeSpeed> {}, Exc<> {});
    // Has to stay last among these assignments, since it reads the members set above.
    _time = RunClock({_gameSpeed, _gameSession, _debugManager, _pauseScreen, _oneMoreAttemptScreen, _loseScreen});
}

float UpdateTimeScaleSystem::EaseTimeScale(float timeScale, float goal, float unscaledDeltaSeconds)
{
    // The clamp stops the step from overshooting the goal. At 1/60 s half the gap closes, so a
    // scale of 1 with goal 0 goes to 0.5, then 0.25; from 1/30 s upwards the goal is reached in
    // one step.
    return timeScale + (goal - timeScale) * std::clamp(unscaledDeltaSeconds * 30.0f, 0.0f, 1.0f);
}

void UpdateTimeScaleSystem::Run(Engine::Ecs::Systems&)
{
    if (!_time)
        return;
    // Scaled time would be 0 at a standstill, and the scale could then never climb back.
    const float dt = _time->UnscaledDeltaTime();
    const bool screen = AnyScreenVisible();
    float target = _gameSpeed ? _gameSpeed->NormalTimeScale : GameSpeed::DefaultNormalTimeScale;
    if (_debugManager && _debugManager->FastGame)
        target += 1.0f;
    target = ApplyTimeSpeeds(target, screen, dt);
    const float goal = screen ? 0.0f : target;
    _time->SetTimeScale(EaseTimeScale(_time->TimeScale(), goal, dt));
}

bool UpdateTimeScaleSystem::AnyScreenVisible() const
{
    return (_selectUpgradeScreen && _selectUpgradeScreen->IsVisible()) ||
           (_pauseScreen && _pauseScreen->IsVisible()) ||
           (_oneMoreAttemptScreen && _oneMoreAttemptScreen->IsVisible()) ||
           (_loseScreen && _loseScreen->IsVisible());
}

float UpdateTimeScaleSystem::ApplyTimeSpeeds(float target, bool screen, float unscaledDeltaSeconds)
{
    auto& speeds = _world->GetPool<TimeSpeed>();
    for (Entity entity : _timeSpeeds->Each()) {
        TimeSpeed& speed = speeds.Get(entity);
        target *= speed.Value;
        // Skips only the countdown. The factor above is still applied, though Run replaces the
        // target with 0 while a screen shows.
        if (screen)
            continue;
        speed.Duration -= unscaledDeltaSeconds;
        // A record that runs out has already been multiplied in, so it still counts for this
        // frame. The whole entity goes, not just its TimeSpeed, and speed must not be used after
        // this.
        if (speed.Duration <= FloatEpsilon::Smallest)
            _world->DelEntity(entity);
    }
    return target;
}

} // namespace Zelvorin::Vostremar
