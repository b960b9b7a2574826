/*
 * Carries a run from Playing through Failed to the offer or the lose screen, one Step per player
 * per frame. The state lives in GameSession, and each request entity is made in the same step that
 * changes the state, so it is made once per change. Neither end state is left from here.
 */
#include "game/session/UpdateGameSessionStateSystem.h"

#include "foundation/Bridge/BridgeComponents.h"
#include "foundation/Utilities/FloatEpsilon.h"
#include "game/core/GameData.h"
#include "game/core/GameSession.h"
#include "game/core/PlayerComponents.h"
#include "game/core/RequestComponents.h"
#include "foundation/Utilities/Saturating.h"

namespace Zelvorin::Vostremar {

using Engine::Ecs::Entity;
using Engine::Ecs::Exc;
using Engine::Ecs::Inc;

void UpdateGameSessionStateSystem::Inject(const Engine::Ecs::Injector& injector)
{
    _world = &injector.GetWorld();
    _gameSession = injector.Get<GameSession>();
    _gameData = injector.Get<GameData>();
    _players = &_world->GetFilter(Inc<EcsTransform, Player, Health> {}, Exc<> {});
}

void UpdateGameSessionStateSystem::Init(Engine::Ecs::Systems&)
{
    if (_gameSession) {
        _gameSession->Time = 0.0f;
        _gameSession->UnscaledTime = 0.0f;
    }
    if (_gameData)
        _gameData->SessionsCount = SaturatingAdd(_gameData->SessionsCount, 1);
    auto& healths = _world->GetPool<Health>();
    for (Entity player : _players->Each()) {
        Health& health = healths.Get(player);
        health.Current = health.Max;
    }
}

void UpdateGameSessionStateSystem::Run(Engine::Ecs::Systems&)
{
    if (!_gameSession)
        return;
    auto& healths = _world->GetPool<Health>();
    // With no entity matching the filter no step is taken, and the run keeps its state.
    for (Entity player : _players->Each())
        Step(healths.Get(player).Current);
}

void UpdateGameSessionStateSystem::Step(float playerHealth)
{
    GameSession& session = *_gameSession;
    switch (session.State) {
    case GameSessionState::Playing:
        if (playerHealth <= FloatEpsilon::Smallest)
            session.State = GameSessionState::Failed;
        break;
    // Health is not looked at again here: healing after the run has Failed does not bring back
    // Playing.
    case GameSessionState::Failed:
        if (session.OneMoreAttempt) {
            session.State = GameSessionState::LoseScreen;
            _world->GetPool<Lose>().Replace(_world->NewEntity(), Lose {.Instant = false});
        } else {
            // The offer counts as used once it is made, not once it is accepted. If the run
            // returns to Playing and fails again, the branch above leads to the lose screen.
            session.OneMoreAttempt = true;
            session.State = GameSessionState::OneMoreAttempt;
            _world->GetPool<OneMoreAttempt>().Replace(_world->NewEntity(), {});
        }
        break;
    case GameSessionState::LoseScreen:
    case GameSessionState::OneMoreAttempt:
        break;
    }
}

} // namespace Zelvorin::Vostremar
