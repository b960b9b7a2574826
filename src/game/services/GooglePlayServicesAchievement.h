#pragma once

#include "engine/scene/Component.h"
#include "game/services/GPGSIds.h"

#include <string>

namespace Zelvorin::Vostremar {

// One achievement of the game services. Registered for injection while it exists.
class GooglePlayServicesAchievement : public Engine::Component {
public:
    // The achievement's identifier.
    [[nodiscard]] virtual std::string GetLeaderboardId() const = 0;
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

#define VOSTREMAR_KILL_ACHIEVEMENT(Name, Id, Count)                                \
    class Name final : public BaseKillEnemiesAchievement {                         \
    public:                                                                        \
        [[nodiscard]] std::string GetLeaderboardId() const override { return Id; } \
        [[nodiscard]] double GetRequiredCount() const override { return Count; }   \
    }

VOSTREMAR_KILL_ACHIEVEMENT(Kill100EnemiesAchievement, GPGSIds::achievement_kill_100_enemies, 100.0);
VOSTREMAR_KILL_ACHIEVEMENT(Kill1000EnemiesAchievement, GPGSIds::achievement_kill_1000_enemies, 1000.0);
VOSTREMAR_KILL_ACHIEVEMENT(Kill10000EnemiesAchievement, GPGSIds::achievement_kill_10000_enemies, 10000.0);
VOSTREMAR_KILL_ACHIEVEMENT(Kill100000EnemiesAchievement, GPGSIds::achievement_kill_100000_enemies, 100000.0);
VOSTREMAR_KILL_ACHIEVEMENT(Kill1000000EnemiesAchievement, GPGSIds::achievement_kill_1000000_enemies, 1000000.0);

#undef VOSTREMAR_KILL_ACHIEVEMENT

} // namespace Zelvorin::Vostremar
