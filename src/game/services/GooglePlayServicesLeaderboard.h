#pragma once

#include "engine/scene/Component.h"
#include "game/services/GPGSIds.h"

#include <cstdint>
#include <string>

namespace Engine {
class GameServices;
}

namespace Zelvorin::Vostremar {

// One leaderboard of the game services. Registered for injection while it exists; the lose
// flow sends it the run's figure.
class GooglePlayServicesLeaderboard : public Engine::Component {
public:
    [[nodiscard]] virtual std::string GetLeaderboardId() const = 0;
    // Reports a score; the service's answer is logged as "<type>: <score> / Status = True|False".
    void SendScore(std::int64_t score);

protected:
    void Awake() override;
    void OnDestroy() override;
};

// The game services of the runtime a component runs in, or null (tests, tools).
[[nodiscard]] Engine::GameServices* FindGameServices(const Engine::Component& component);

#define VOSTREMAR_LEADERBOARD(Name, Id)                                           \
    class Name final : public GooglePlayServicesLeaderboard {                     \
    public:                                                                       \
        [[nodiscard]] std::string GetLeaderboardId() const override { return Id; } \
    }

VOSTREMAR_LEADERBOARD(MaxLevelLeaderboard, GPGSIds::leaderboard_max_level);
VOSTREMAR_LEADERBOARD(SessionsCountLeaderboard, GPGSIds::leaderboard_sessions_count);
VOSTREMAR_LEADERBOARD(SessionExperienceLeaderboard, GPGSIds::leaderboard_session_experience);
VOSTREMAR_LEADERBOARD(SessionKillsLeaderboard, GPGSIds::leaderboard_session_kills);
VOSTREMAR_LEADERBOARD(SessionTimeLeaderboard, GPGSIds::leaderboard_session_time);
VOSTREMAR_LEADERBOARD(SessionMoneyLeaderboard, GPGSIds::leaderboard_session_money);
VOSTREMAR_LEADERBOARD(TotalKillsLeaderboard, GPGSIds::leaderboard_total_kills);
VOSTREMAR_LEADERBOARD(TotalTimeLeaderboard, GPGSIds::leaderboard_total_time);

#undef VOSTREMAR_LEADERBOARD

} // namespace Zelvorin::Vostremar
