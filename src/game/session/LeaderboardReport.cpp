// The leaderboard objects belong to the online services and may not be part of the build yet;
// everything that names their types is kept in this file behind one include test.
#include "game/session/LeaderboardReport.h"

#include "engine/ecs/Systems.h"
#include "game/core/GameData.h"
#include "game/core/GameSession.h"

#include <cmath>

#if __has_include("game/services/GooglePlayServicesLeaderboard.h")
#include "game/services/GooglePlayServicesLeaderboard.h"
#define VOSTREMAR_HAS_LEADERBOARDS 1
#else
#define VOSTREMAR_HAS_LEADERBOARDS 0
#endif

namespace Zelvorin::Vostremar {

namespace {

std::int64_t Truncated(float value)
{
    return std::isfinite(value) ? static_cast<std::int64_t>(value) : 0;
}

} // namespace

LeaderboardScores LeaderboardScores::Of(const GameSession& session, const GameData& profile)
{
    return LeaderboardScores {{
        session.Level,
        profile.SessionsCount,
        Truncated(session.CollectedExperience),
        session.Kills,
        Truncated(session.UnscaledTime),
        session.CollectedMoney,
        profile.TotalKills,
        Truncated(profile.TotalTime),
    }};
}

int LeaderboardReport::BoardCount() const
{
    int count = 0;
    for (const Engine::Component* board : _boards)
        count += board ? 1 : 0;
    return count;
}

#if VOSTREMAR_HAS_LEADERBOARDS

void LeaderboardReport::Inject(const Engine::Ecs::Injector& injector)
{
    _boards = {
        injector.Get<MaxLevelLeaderboard>(),
        injector.Get<SessionsCountLeaderboard>(),
        injector.Get<SessionExperienceLeaderboard>(),
        injector.Get<SessionKillsLeaderboard>(),
        injector.Get<SessionTimeLeaderboard>(),
        injector.Get<SessionMoneyLeaderboard>(),
        injector.Get<TotalKillsLeaderboard>(),
        injector.Get<TotalTimeLeaderboard>(),
    };
}

void LeaderboardReport::Send(const LeaderboardScores& scores) const
{
    for (std::size_t i = 0; i < LeaderboardScores::Count; ++i) {
        if (auto* board = static_cast<GooglePlayServicesLeaderboard*>(_boards[i]))
            board->SendScore(scores.Values[i]);
    }
}

#else

void LeaderboardReport::Inject(const Engine::Ecs::Injector&) { _boards = {}; }

void LeaderboardReport::Send(const LeaderboardScores&) const {}

#endif

} // namespace Zelvorin::Vostremar
