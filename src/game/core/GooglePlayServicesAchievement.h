#pragma once

#include "engine/scene/Component.h"
#include "game/core/GPGSIds.h"

#include <string>
#include <string_view>

namespace Zelvorin::Vostremar {

// One achievement of the game services. Registered for injection while it exists.
class GooglePlayServicesAchievement : public Engine::Component {
public:
    // The achievement's identifier.
    [[nodiscard]] virtual std::string_view GetLeaderboardId() const = 0;
    // Reports progress score / 100 percent; the answer is not looked at.
    virtual void SendScore(double score);

protected:
    void Awake() override;
    void OnDestroy() override;
    void ReportProgress(double percent);
};

// An achievement for killing a number of enemies over all runs. Below the count a score
// reports nothing; from it on every score reports score * 100 / count percent (100 or more
// unlocks it).
class BaseKillEnemiesAchievement : public GooglePlayServicesAchievement {
public:
    [[nodiscard]] virtual double GetRequiredCount() const = 0;
    void SendScore(double score) override;
};

// The five kill achievements, told the all-time kill count on every kill.
class Kill100EnemiesAchievement final : public BaseKillEnemiesAchievement {
public:
    [[nodiscard]] std::string_view GetLeaderboardId() const override { return GPGSIds::achievement_kill_100_enemies; }
    [[nodiscard]] double GetRequiredCount() const override { return 100.0; }
};

class Kill1000EnemiesAchievement final : public BaseKillEnemiesAchievement {
public:
    [[nodiscard]] std::string_view GetLeaderboardId() const override { return GPGSIds::achievement_kill_1000_enemies; }
    [[nodiscard]] double GetRequiredCount() const override { return 1000.0; }
};

class Kill10000EnemiesAchievement final : public BaseKillEnemiesAchievement {
public:
    [[nodiscard]] std::string_view GetLeaderboardId() const override { return GPGSIds::achievement_kill_10000_enemies; }
    [[nodiscard]] double GetRequiredCount() const override { return 10000.0; }
};

class Kill100000EnemiesAchievement final : public BaseKillEnemiesAchievement {
public:
    [[nodiscard]] std::string_view GetLeaderboardId() const override { return GPGSIds::achievement_kill_100000_enemies; }
    [[nodiscard]] double GetRequiredCount() const override { return 100000.0; }
};

class Kill1000000EnemiesAchievement final : public BaseKillEnemiesAchievement {
public:
    [[nodiscard]] std::string_view GetLeaderboardId() const override { return GPGSIds::achievement_kill_1000000_enemies; }
    [[nodiscard]] double GetRequiredCount() const override { return 1000000.0; }
};

} // namespace Zelvorin::Vostremar
