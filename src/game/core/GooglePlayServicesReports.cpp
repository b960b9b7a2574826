// Scores and progress go out whether or not the player is signed in; the stand-in keeps them
// either way. The reply callbacks capture values only (never the component): a reply can
// arrive after the scene that sent it is gone.
#include "engine/ecs/Systems.h"
#include "engine/gameservices/GameServices.h"
#include "engine/log/Log.h"
#include "engine/scene/Runtime.h"
#include "foundation/Bridge/EcsInjector.h"
#include "game/core/GooglePlayServicesAchievement.h"
#include "game/core/GooglePlayServicesLeaderboard.h"

namespace Zelvorin::Vostremar {

Engine::GameServices* FindGameServices(const Engine::Component& component)
{
    return component.GetRuntime().GetService<Engine::GameServices>();
}

void GooglePlayServicesLeaderboard::Awake() { EcsInjector::AddInjection(this); }

void GooglePlayServicesLeaderboard::OnDestroy() { EcsInjector::RemoveInjection(this); }

void GooglePlayServicesLeaderboard::SendScore(std::int64_t score)
{
    Engine::GameServices* services = FindGameServices(*this);
    const std::string typeName = Engine::Ecs::TypeName(typeid(*this));
    auto logReply = [typeName, score](bool succeeded) {
        Engine::Log::Info("{0}: {1} / Status = {2}", typeName, score, succeeded ? "True" : "False");
    };
    if (!services) {
        logReply(false);
        return;
    }
    services->ReportScore(std::string(GetLeaderboardId()), score, std::move(logReply));
}

void GooglePlayServicesAchievement::Awake() { EcsInjector::AddInjection(this); }

void GooglePlayServicesAchievement::OnDestroy() { EcsInjector::RemoveInjection(this); }

void GooglePlayServicesAchievement::ReportProgress(double percent)
{
    if (Engine::GameServices* services = FindGameServices(*this))
        services->ReportProgress(GetLeaderboardId(), percent);
}

void GooglePlayServicesAchievement::SendScore(double score) { ReportProgress(score / 100.0); }

void BaseKillEnemiesAchievement::SendScore(double score)
{
    if (score < GetRequiredCount())
        return;
    ReportProgress(score * 100.0 / GetRequiredCount());
}

} // namespace Zelvorin::Vostremar
