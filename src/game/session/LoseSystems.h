#pragma once

#include "engine/ecs/Systems.h"
#include "game/session/LeaderboardReport.h"

namespace Zelvorin::Vostremar {

class GameData;
class GameSession;
class LoseScreen;
class OneMoreAttemptScreen;
class RunHistoryReport;

// Answers each one-more-attempt request: the request goes and the offer is shown after 2
// seconds of real time.
class OneMoreAttemptSystem final : public Engine::Ecs::ISystem {
public:
    static constexpr float OfferDelaySeconds = 2.0f;

    void Inject(const Engine::Ecs::Injector& injector) override;
    void Run(Engine::Ecs::Systems& systems) override;

private:
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _requests = nullptr;
    OneMoreAttemptScreen* _oneMoreAttemptScreen = nullptr;
};

// Answers each lose request: the lose screen is shown (at once for an instant request, after
// 3 seconds of real time otherwise), the request goes, and the run is banked into the profile
// and reported to the eight leaderboards. A run is banked and reported once: a finish from the
// pause screen makes a second request one frame after the first, which only shows the screen
// if it is not already on its way. The banked run is also kept in the run history.
class OnLoseSystem final : public Engine::Ecs::ISystem {
public:
    static constexpr float LoseScreenDelaySeconds = 3.0f;

    void Inject(const Engine::Ecs::Injector& injector) override;
    void Run(Engine::Ecs::Systems& systems) override;

    // Adds the run's money, kills and play time to the profile's totals.
    static void BankRun(const GameSession& session, GameData& profile);

    [[nodiscard]] bool IsRunBanked() const { return _banked; }

private:
    void ShowLoseScreen(bool instant);
    void BankAndReport();

    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _requests = nullptr;
    GameSession* _gameSession = nullptr;
    GameData* _gameData = nullptr;
    LoseScreen* _loseScreen = nullptr;
    LeaderboardReport _leaderboards;
    RunHistoryReport* _runHistory = nullptr;
    Engine::Ecs::Filter* _players = nullptr;
    bool _banked = false;
    bool _screenAsked = false;
};

} // namespace Zelvorin::Vostremar
