/*
 * Two systems consume request entities: one brings up the offer of another attempt, the other ends
 * the run. For a lost run, the screen is asked for first, then the profile is updated and saved,
 * and the reports go out last. Two separate flags keep repeated lose requests from showing or
 * banking twice.
 */
#include "game/session/LoseSystems.h"

#include "game/core/GameData.h"
#include "game/core/GameSession.h"
#include "game/core/PlayerComponents.h"
#include "game/core/RunHistoryReport.h"
#include "game/core/WeaponComponents.h"
#include "game/core/RequestComponents.h"
#include "game/session/LoseScreen.h"
#include "game/session/OneMoreAttemptScreen.h"
#include "foundation/Utilities/Saturating.h"

namespace Zelvorin::Vostremar {

using Engine::Ecs::Entity;
using Engine::Ecs::Exc;
using Engine::Ecs::Inc;

void OneMoreAttemptSystem::Inject(const Engine::Ecs::Injector& injector)
{
    _world = &injector.GetWorld();
    _requests = &_world->GetFilter(Inc<OneMoreAttempt> {}, Exc<> {});
    _oneMoreAttemptScreen = injector.Get<OneMoreAttemptScreen>();
}

void OneMoreAttemptSystem::Run(Engine::Ecs::Systems&)
{
    for (Entity request : _requests->Each()) {
        _world->DelEntity(request);
        if (_oneMoreAttemptScreen)
            _oneMoreAttemptScreen->DelayerShow(OfferDelaySeconds);
    }
}

void OnLoseSystem::Inject(const Engine::Ecs::Injector& injector)
{
    _world = &injector.GetWorld();
    _requests = &_world->GetFilter(Inc<Lose> {}, Exc<> {});
    _gameSession = injector.Get<GameSession>();
    _gameData = injector.Get<GameData>();
    _loseScreen = injector.Get<LoseScreen>();
    _leaderboards.Inject(injector);
    _runHistory = injector.Get<RunHistoryReport>();
    _players = &_world->GetFilter(Inc<Player, Shooter> {}, Exc<> {});
}

void OnLoseSystem::Run(Engine::Ecs::Systems&)
{
    auto& loses = _world->GetPool<Lose>();
    for (Entity request : _requests->Each()) {
        // Instant is read before the entity is deleted, since its component goes with it.
        ShowLoseScreen(loses.Get(request).Instant);
        _world->DelEntity(request);
        BankAndReport();
    }
}

void OnLoseSystem::ShowLoseScreen(bool instant)
{
    // The first request sets the timing: an instant one arriving during the delay does not hasten
    // the screen.
    if (!_loseScreen || _screenAsked)
        return;
    _screenAsked = true;
    if (instant)
        _loseScreen->Show();
    else
        _loseScreen->DelayerShow(LoseScreenDelaySeconds);
}

void OnLoseSystem::BankAndReport()
{
    if (_banked || !_gameSession || !_gameData)
        return;
    // Set only once both session and profile are known, so a request without them leaves banking
    // open for a later one.
    _banked = true;
    BankRun(*_gameSession, *_gameData);
    // The banked money is on disk at once: a game killed on the lose screen keeps it.
    _gameData->Save();
    // Scores are read after BankRun so the totals include this run: 500 earlier kills plus 20 now
    // report 520.
    _leaderboards.Send(LeaderboardScores::Of(*_gameSession, *_gameData));
    if (_runHistory) {
        const BaseWeapon* weapon = nullptr;
        for (Entity player : _players->Each())
            if (!weapon)
                weapon = HeldWeapon(*_world, player);
        _runHistory->Record(*_gameSession, weapon);
    }
}

// Adds on every call; the once-per-run rule is kept by BankAndReport.
void OnLoseSystem::BankRun(const GameSession& session, GameData& profile)
{
    profile.Money = SaturatingAdd(profile.Money, session.CollectedMoney);
    profile.TotalKills = SaturatingAdd(profile.TotalKills, session.Kills);
    profile.TotalTime += session.UnscaledTime;
}

} // namespace Zelvorin::Vostremar
