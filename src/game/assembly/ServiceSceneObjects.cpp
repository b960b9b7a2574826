/*
 * Gathers the game's online features under one GameServices object in the scene. The root carries
 * the sign-in and set-up components, and its two children hold the leaderboards and the
 * achievements, with one component for each table or goal. No values are passed between them here,
 * so the components share only their place in this tree.
 */
#include "engine/scene/Scene.h"
#include "foundation/Bridge/MonoProvider.h"
#include "game/assembly/SceneParts.h"
#include "game/services/GoogleServicesAuth.h"
#include "game/core/GooglePlayServicesAchievement.h"
#include "game/core/GooglePlayServicesLeaderboard.h"
#include "game/core/RunHistoryReport.h"
#include "game/services/ServicesInitializer.h"
#include "game/services/ServicesViewScreen.h"

namespace Zelvorin::Vostremar {

// A new leaderboard or achievement goes on the matching child, above the final call.
void AddServiceObjects(SceneBuild& build)
{
    Engine::SceneObject& services = build.Scene.CreateObject("GameServices");
    services.AddComponent<ServicesInitializer>();
    services.AddComponent<GoogleServicesAuth>();
    services.AddComponent<ServicesViewScreen>();
    services.AddComponent<RunHistoryReport>();

    Engine::SceneObject& leaderboards = build.Scene.CreateObject("Leaderboards", &services);
    leaderboards.AddComponent<MaxLevelLeaderboard>();
    leaderboards.AddComponent<SessionsCountLeaderboard>();
    leaderboards.AddComponent<SessionExperienceLeaderboard>();
    leaderboards.AddComponent<SessionKillsLeaderboard>();
    leaderboards.AddComponent<SessionTimeLeaderboard>();
    leaderboards.AddComponent<SessionMoneyLeaderboard>();
    leaderboards.AddComponent<TotalKillsLeaderboard>();
    leaderboards.AddComponent<TotalTimeLeaderboard>();

    Engine::SceneObject& achievements = build.Scene.CreateObject("Achievements", &services);
    achievements.AddComponent<Kill100EnemiesAchievement>();
    achievements.AddComponent<Kill1000EnemiesAchievement>();
    achievements.AddComponent<Kill10000EnemiesAchievement>();
    achievements.AddComponent<Kill100000EnemiesAchievement>();
    achievements.AddComponent<Kill1000000EnemiesAchievement>();

    // Comes last, so the root is set up with both children and their components already in place.
    Authoring::SetUp(services);
}

} // namespace Zelvorin::Vostremar
