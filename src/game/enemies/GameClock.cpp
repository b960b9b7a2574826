/*
 * Gives systems their time step by way of the GameSession. Inject keeps a bare pointer to the
 * session's clock, so the session must outlive its use here.
 */
#include "game/enemies/GameClock.h"

#include "engine/time/Time.h"
#include "game/core/GameSession.h"

namespace Zelvorin::Vostremar {

void GameClock::Inject(const Engine::Ecs::Injector& injector)
{
    const GameSession* session = injector.Get<GameSession>();
    _time = session ? &session->GetTime() : nullptr;
}

float GameClock::DeltaTime() const { return _time ? _time->DeltaTime() : 0.0f; }

float GameClock::TimeSinceStart() const { return _time ? _time->TimeSinceStart() : 0.0f; }

} // namespace Zelvorin::Vostremar
