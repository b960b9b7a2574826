/*
 * Turns a run and its profile into eight whole numbers and hands each to the leaderboard object at
 * the same index. Inject has to come before Send, because until then every slot is null and
 * nothing is sent.
 */
#include "game/session/LeaderboardReport.h"

#include "engine/ecs/Systems.h"
#include "game/core/GameData.h"
#include "game/core/GameSession.h"
#include "game/core/GooglePlayServicesLeaderboard.h"

#include <cmath>

namespace Zelvorin::Vostremar {

namespace {

// Tests before the cast because converting NaN or infinity to an integer is undefined in C++. For
// example, 12.9 gives 12 and -0.5 gives 0.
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
    for (const GooglePlayServicesLeaderboard* board : _boards)
        count += board ? 1 : 0;
    return count;
}

void LeaderboardReport::Inject(const Engine::Ecs::Injector& injector)
{
    // Position alone ties a board to its figure, so this order must match the one in Of: index 3
    // is session kills in both.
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
        if (GooglePlayServicesLeaderboard* board = _boards[i])
            board->SendScore(scores.Values[i]);
    }
}

} // namespace Zelvorin::Vostremar
