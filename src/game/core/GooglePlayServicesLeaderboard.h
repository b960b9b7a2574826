#pragma once

#include "engine/scene/Component.h"
#include "game/core/GPGSIds.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {
class GameServices;
}

namespace Zelvorin::Vostremar {

// One leaderboard of the game services. Registered for injection while it exists; the lose
// flow sends it the run's figure.
class GooglePlayServicesLeaderboard : public Engine::Component {
public:
    [[nodiscard]] virtual std::string_view GetLeaderboardId() const = 0;
    // Reports a score; the service's answer is logged as "<type>: <score> / Status = True|False".
    void SendScore(std::int64_t score);

protected:
    void Awake() override;
    void OnDestroy() override;
};

// The game services of the runtime a component runs in, or null (tests, tools).
[[nodiscard]] Engine::GameServices* FindGameServices(const Engine::Component& component);

// The eight leaderboards of the game; the lose flow sends each its figure of the run.
class MaxLevelLeaderboard final : public GooglePlayServicesLeaderboard {
public:
    [[nodiscard]] std::string_view GetLeaderboardId() const override { return GPGSIds::leaderboard_max_level; }
};

class SessionsCountLeaderboard final : public GooglePlayServicesLeaderboard {
public:
    [[nodiscard]] std::string_view GetLeaderboardId() const override { return GPGSIds::leaderboard_sessions_count; }
};

class SessionExperienceLeaderboard final : public GooglePlayServicesLeaderboard {
public:
    [[nodiscard]] std::string_view GetLeaderboardId() const override { return GPGSIds::leaderboard_session_experience; }
};

class SessionKillsLeaderboard final : public GooglePlayServicesLeaderboard {
public:
    [[nodiscard]] std::string_view GetLeaderboardId() const override { return GPGSIds::leaderboard_session_kills; }
};

class SessionTimeLeaderboard final : public GooglePlayServicesLeaderboard {
public:
    [[nodiscard]] std::string_view GetLeaderboardId() const override { return GPGSIds::leaderboard_session_time; }
};

class SessionMoneyLeaderboard final : public GooglePlayServicesLeaderboard {
public:
    [[nodiscard]] std::string_view GetLeaderboardId() const override { return GPGSIds::leaderboard_session_money; }
};

class TotalKillsLeaderboard final : public GooglePlayServicesLeaderboard {
public:
    [[nodiscard]] std::string_view GetLeaderboardId() const override { return GPGSIds::leaderboard_total_kills; }
};

class TotalTimeLeaderboard final : public GooglePlayServicesLeaderboard {
public:
    [[nodiscard]] std::string_view GetLeaderboardId() const override { return GPGSIds::leaderboard_total_time; }
};

} // namespace Zelvorin::Vostremar
