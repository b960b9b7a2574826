/*
 * Gathers the figures of a run from two places, the scene's GameSession and the ECS game world,
 * into a plain RunSummary, and prints such a summary as JSON. The two predicates at the end look
 * at the same session's state, finding it afresh on every call, so they answer false in a scene
 * that has none. A summary is a snapshot: it does not follow the run after SummarizeRun returns.
 */
#include "game/core/RunSummary.h"

#include "engine/scene/Runtime.h"
#include "foundation/Bridge/EcsWorlds.h"
#include "game/core/CombatComponents.h"
#include "game/core/EnemyComponents.h"
#include "game/core/GameSession.h"

#include <fmt/format.h>

namespace Zelvorin::Vostremar {

namespace {

const char* StateName(GameSessionState state)
{
    switch (state) {
    case GameSessionState::Playing:
        return "Playing";
    case GameSessionState::Failed:
        return "Failed";
    case GameSessionState::LoseScreen:
        return "LoseScreen";
    case GameSessionState::OneMoreAttempt:
        return "OneMoreAttempt";
    }
    // Reached by a state that has no case above; it reads as a run in play, like the default of
    // RunSummary::State.
    return "Playing";
}

} // namespace

RunSummary SummarizeRun(Engine::Runtime& runtime, std::uint64_t seed, std::int64_t frames)
{
    RunSummary summary;
    summary.Seed = seed;
    summary.Frames = frames;
    // Without a session the defaults stay, "Playing" and zeros, while Seed and Frames still hold
    // the caller's values.
    if (const GameSession* session = runtime.GetScene().FindFirst<GameSession>()) {
        summary.RunSeconds = session->UnscaledTime;
        summary.State = StateName(session->State);
        summary.Level = session->Level;
        summary.Kills = session->Kills;
        summary.Shots = session->Shots;
        summary.Projectiles = session->Projectiles;
        summary.Experience = session->CollectedExperience;
        summary.Money = session->CollectedMoney;
        summary.Pickups = session->Pickups;
        summary.WeaponChanges = session->WeaponChanges;
        summary.HudMessages = session->HudMessages;
        // Level 4 gives 3 level-ups; the test keeps a level of 0 from giving -1.
        summary.LevelUps = session->Level > 1 ? session->Level - 1 : 0; // the run starts at level 1
        summary.Revives = session->Revives;
    }
    // Game() is asked for only once the worlds exist; otherwise both counts stay 0.
    if (EcsWorlds::Exists()) {
        auto& world = EcsWorlds::Game();
        summary.EnemiesAlive = world.GetFilter(Engine::Ecs::Inc<Enemy> {}, Engine::Ecs::Exc<Dead> {}).Count();
        summary.Entities = world.EntityCount();
    }
    return summary;
}

std::string ToJson(const RunSummary& s)
{
    // Doubled braces print a single one. Values are matched by position, so a new figure needs its
    // placeholder and its argument at the same place in both lists. State is put between the
    // quotes as it is and must hold no quote or backslash; the words from StateName hold none.
    return fmt::format("{{\"seed\":{},\"frames\":{},\"run_seconds\":{:.3f},\"state\":\"{}\",\"level\":{},\"kills\":{},"
                       "\"shots\":{},\"projectiles\":{},\"experience\":{:.1f},\"money\":{},\"enemies_alive\":{},"
                       "\"entities\":{},\"pickups\":{{\"gems\":{},\"coins\":{},\"medkits\":{},\"crates\":{},"
                       "\"magnets\":{},\"dynamite\":{},\"clocks\":{}}},\"weapon_changes\":{},\"hud_messages\":{},"
                       "\"level_ups\":{},\"revives\":{}}}",
                       s.Seed, s.Frames, s.RunSeconds, s.State, s.Level, s.Kills, s.Shots, s.Projectiles, s.Experience,
                       s.Money, s.EnemiesAlive, s.Entities, s.Pickups.Gems, s.Pickups.Coins, s.Pickups.MedKits,
                       s.Pickups.Crates, s.Pickups.Magnets, s.Pickups.Dynamite, s.Pickups.Clocks, s.WeaponChanges,
                       s.HudMessages, s.LevelUps, s.Revives);
}

bool RunIsOver(Engine::Runtime& runtime)
{
    const GameSession* session = runtime.GetScene().FindFirst<GameSession>();
    // Failed does not count as over; the answer turns true at LoseScreen.
    return session && session->State == GameSessionState::LoseScreen;
}

bool RunWaitsAtTheOffer(Engine::Runtime& runtime)
{
    const GameSession* session = runtime.GetScene().FindFirst<GameSession>();
    return session && session->State == GameSessionState::OneMoreAttempt;
}

} // namespace Zelvorin::Vostremar
