/*
 * Advances the run's two clocks from the engine's clock; both are zeroed in Init and stand still
 * whenever the run is not Playing.
 */
#include "game/session/UpdateGameSessionTimeSystem.h"

#include "engine/time/Time.h"
#include "game/core/DebugManager.h"
#include "game/core/GameSession.h"

#include <algorithm>

namespace Zelvorin::Vostremar {

void UpdateGameSessionTimeSystem::Inject(const Engine::Ecs::Injector& injector)
{
    _gameSession = injector.Get<GameSession>();
    _debugManager = injector.Get<DebugManager>();
}

void UpdateGameSessionTimeSystem::Init(Engine::Ecs::Systems&)
{
    if (!_gameSession)
        return;
    _gameSession->Time = 0.0f;
    _gameSession->UnscaledTime = 0.0f;
}

float UpdateGameSessionTimeSystem::ClockRate(float timeScale, bool fastGame)
{
    // At a time scale of 0.5 the rate is 0.5 either way; at 1.5 it is 1.0, or 1.5 with fastGame,
    // where the scale passes through unclamped.
    return fastGame ? timeScale : std::clamp(timeScale, 0.0f, 1.0f);
}

void UpdateGameSessionTimeSystem::Run(Engine::Ecs::Systems&)
{
    if (!_gameSession || _gameSession->State != GameSessionState::Playing)
        return;
    const Engine::Time& time = _gameSession->GetTime();
    const bool fastGame = _debugManager && _debugManager->FastGame;
    _gameSession->Time += time.DeltaTime();
    _gameSession->UnscaledTime += ClockRate(time.TimeScale(), fastGame) * time.UnscaledDeltaTime();
}

} // namespace Zelvorin::Vostremar
