#pragma once

#include <array>
#include <cstdint>

namespace Engine::Ecs {
class Injector;
}

namespace Zelvorin::Vostremar {

class GameData;
class GameSession;
class GooglePlayServicesLeaderboard;

// The eight figures a lost run reports, in report order: max level, sessions count, session
// experience, session kills, session time, session money, total kills, total time. Floats are
// truncated towards zero (a non-finite one reports 0).
struct LeaderboardScores {
    static constexpr std::size_t Count = 8;
    std::array<std::int64_t, Count> Values {};

    // Read after the run has been banked into the profile (the totals include this run).
    [[nodiscard]] static LeaderboardScores Of(const GameSession& session, const GameData& profile);
};

// The eight leaderboard objects of the scene, found by injection, and the one call that sends
// a report to them.
class LeaderboardReport {
public:
    void Inject(const Engine::Ecs::Injector& injector);
    // Sends each figure to its board, in report order; a missing board is skipped.
    void Send(const LeaderboardScores& scores) const;
    // How many of the eight boards were found.
    [[nodiscard]] int BoardCount() const;

private:
    std::array<GooglePlayServicesLeaderboard*, LeaderboardScores::Count> _boards {};
};

} // namespace Zelvorin::Vostremar
