// One frame of the game as the stress run plays it (the binary's own assembly, the bot at the
// controls, the stress scenario's horde, projectiles and gems), at 1,000, 5,000 and 10,000
// enemies. The benchmark's time is the game's share of the frame: everything but the physics
// (the update list, the component steps and routines, the late list, drawing and destructions).
// Counters split it up in milliseconds per frame; "vs_1k" is the game's share divided by the
// figure of the 1,000 run of the same process, so growth with the horde reads off one run.
//
//   taskset -c 3 build/bench/GameFrameBench
#include "app/BotPlayer.h"
#include "app/GameAssembly.h"
#include "app/StressScenario.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/assembly/EcsStartup.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Vostremar::App::BotPlayer;
using Vostremar::App::GameAssembly;

constexpr double Step = 1.0 / 60.0;
constexpr int WarmUpFrames = 180;

// The game's share per frame of every horde measured so far in this process, by horde size.
std::map<std::int64_t, double>& GameShares()
{
    static std::map<std::int64_t, double> shares;
    return shares;
}

// The game of a headless stress run: made as the binary makes it, warmed up past the
// horde's arrival so that what is measured is the steady jam.
struct StressGame {
    std::filesystem::path DataDir;
    std::unique_ptr<GameAssembly> Game;
    std::unique_ptr<BotPlayer> Bot;
    Zelvorin::Vostremar::EcsStartup* Startup = nullptr;

    StressGame(int enemies, int projectiles, int gems)
    {
        char folder[] = "/tmp/vostremar-frame-bench-XXXXXX";
        if (!mkdtemp(folder))
            return;
        DataDir = folder;
        Vostremar::App::Options options;
        options.Headless = true;
        options.Stress = enemies;
        options.StressProjectiles = projectiles;
        options.StressGems = gems;
        options.DataDir = DataDir.string();
        options.ContentDir = std::string(VOSTREMAR_SOURCE_DIR) + "/content";
        std::string error;
        Game = GameAssembly::Create(options, error);
        if (!Game)
            return;
        Game->UseHeadlessDrawing();
        Bot = std::make_unique<BotPlayer>(Game->Graphics(), Game->Services().Ui(), Vostremar::App::BotSettings {});
        Game->SetInputSource(Bot.get());
        if (!Game->LoadScene(1)) {
            Game.reset();
            return;
        }
        Vostremar::App::AddStressScenario(Game->Runtime(), {enemies, projectiles, gems}, Game->Content().Enemies);
        for (int i = 0; i < WarmUpFrames; ++i)
            Game->Runtime().Frame(Step);
        Startup = Game->Runtime().GetScene().FindFirst<Zelvorin::Vostremar::EcsStartup>();
        Game->Runtime().SetMeasureFrames(true);
        if (Startup)
            Startup->MeasureLists = true;
    }

    ~StressGame()
    {
        Game.reset();
        std::error_code ignored;
        if (!DataDir.empty())
            std::filesystem::remove_all(DataDir, ignored);
    }
};

void StressFrame(benchmark::State& state)
{
    const auto enemies = static_cast<int>(state.range(0));
    StressGame stress(enemies, static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    if (!stress.Game || !stress.Startup) {
        state.SkipWithError("the game did not assemble");
        return;
    }
    Engine::Runtime& runtime = stress.Game->Runtime();
    double physics = 0.0, update = 0.0, late = 0.0, game = 0.0;
    for (auto _ : state) {
        runtime.Frame(Step);
        const Engine::FrameTimings& t = runtime.LastFrameTimings();
        const double share = t.Total - t.Physics;
        physics += t.Physics;
        update += stress.Startup->LastUpdateListSeconds();
        late += stress.Startup->LastLateListSeconds();
        game += share;
        state.SetIterationTime(share);
    }
    const double frames = static_cast<double>(state.iterations());
    const double gameMs = 1e3 * game / frames;
    state.counters["game_ms"] = gameMs;
    state.counters["physics_ms"] = 1e3 * physics / frames;
    state.counters["update_list_ms"] = 1e3 * update / frames;
    state.counters["late_list_ms"] = 1e3 * late / frames;
    state.counters["other_ms"] = gameMs - 1e3 * (update + late) / frames;
    if (state.range(1) == 500 && state.range(2) == 10'000) {
        GameShares()[enemies] = gameMs;
        if (const auto base = GameShares().find(1'000); base != GameShares().end() && base->second > 0.0)
            state.counters["vs_1k"] = gameMs / base->second;
    }
}

// Enemies, projectiles in flight, gems on the ground: the stress run's defaults at three
// hordes, then the heaviest field the game is meant to hold at 60 frames per second.
BENCHMARK(StressFrame)
    ->Args({1'000, 500, 10'000})
    ->Args({5'000, 500, 10'000})
    ->Args({10'000, 500, 10'000})
    ->Args({10'000, 1'000, 20'000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// True when the game and both lists are there; otherwise the case is skipped with the reason.
bool Assembled(const StressGame& stress, benchmark::State& state)
{
    if (stress.Game && stress.Startup && stress.Startup->UpdateSystems() && stress.Startup->LateSystems())
        return true;
    state.SkipWithError("the game did not assemble");
    return false;
}

// Adds one frame's figures of a list, system by system, to the run's totals.
void AddUp(std::vector<double>& totals, std::span<const double> frame)
{
    for (std::size_t i = 0; i < totals.size() && i < frame.size(); ++i)
        totals[i] += frame[i];
}

// One counter per system of a list, "prefix.Name", in milliseconds per frame.
void SystemCounters(benchmark::State& state, const std::string& prefix, const std::vector<std::string>& names,
                    const std::vector<double>& totals)
{
    const double toMs = 1e3 / static_cast<double>(state.iterations());
    for (std::size_t i = 0; i < names.size() && i < totals.size(); ++i)
        state.counters[prefix + "." + names[i]] = totals[i] * toMs;
}

// Where the late list and the rest of the game's share go: one counter per late system (in
// milliseconds per frame, named after the system), and "other" split into the start steps,
// the component steps and routines around the two lists, the drawing, and the end of the
// frame (routines, destructions).
void LateListBreakdown(benchmark::State& state)
{
    StressGame stress(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    if (!Assembled(stress, state))
        return;
    Engine::Runtime& runtime = stress.Game->Runtime();
    const std::vector<std::string> names = stress.Startup->LateSystems()->Names();
    std::vector<double> perSystem(names.size(), 0.0);
    double starts = 0.0, steps = 0.0, draw = 0.0, finish = 0.0;
    for (auto _ : state) {
        runtime.Frame(Step);
        const Engine::FrameTimings& t = runtime.LastFrameTimings();
        AddUp(perSystem, stress.Startup->LastLateSystemSeconds());
        starts += t.Starts;
        steps += t.Update - stress.Startup->LastUpdateListSeconds() + t.Late - stress.Startup->LastLateListSeconds();
        draw += t.Draw;
        finish += t.Finish;
        // The benchmark's time is the late list and the other work: all but physics and the update list.
        state.SetIterationTime(t.Total - t.Physics - stress.Startup->LastUpdateListSeconds());
    }
    SystemCounters(state, "late", names, perSystem);
    const double toMs = 1e3 / static_cast<double>(state.iterations());
    state.counters["other.starts"] = starts * toMs;
    state.counters["other.steps"] = steps * toMs;
    state.counters["other.draw"] = draw * toMs;
    state.counters["other.finish"] = finish * toMs;
}

BENCHMARK(LateListBreakdown)
    ->Args({10'000, 500, 10'000})
    ->Args({10'000, 1'000, 20'000})
    ->Args({1'000, 500, 20'000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// Where the update list goes: one counter per system of it, in milliseconds per frame, named
// after the system. Its counters read best one per line:
//
//   taskset -c 3 build/bench/GameFrameBench --benchmark_filter=UpdateListBreakdown --benchmark_counters_tabular=false
void UpdateListBreakdown(benchmark::State& state)
{
    StressGame stress(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    if (!Assembled(stress, state))
        return;
    Engine::Runtime& runtime = stress.Game->Runtime();
    const std::vector<std::string> names = stress.Startup->UpdateSystems()->Names();
    std::vector<double> perSystem(names.size(), 0.0);
    for (auto _ : state) {
        runtime.Frame(Step);
        AddUp(perSystem, stress.Startup->LastUpdateSystemSeconds());
        state.SetIterationTime(stress.Startup->LastUpdateListSeconds());
    }
    SystemCounters(state, "update", names, perSystem);
}

BENCHMARK(UpdateListBreakdown)
    ->Args({10'000, 500, 10'000})
    ->Args({10'000, 1'000, 20'000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// Which systems of a list are the bridge's pose copies, pulls or pushes (by the name's end).
std::vector<bool> SystemsNamed(const std::vector<std::string>& names, std::string_view ending)
{
    std::vector<bool> found;
    for (const std::string& name : names)
        found.push_back(name.ends_with(ending));
    return found;
}

double SecondsOf(std::span<const double> seconds, const std::vector<bool>& chosen)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < seconds.size() && i < chosen.size(); ++i)
        if (chosen[i])
            sum += seconds[i];
    return sum;
}

// The traffic of poses between the physics, the scene and the entities: the bodies' poses
// written to their transforms after the physics step, and the bridge's pulls and pushes in
// the update and the late list. The benchmark's time is their sum; the counters split it.
void PoseTraffic(benchmark::State& state)
{
    StressGame stress(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    if (!stress.Game || !stress.Startup || !stress.Startup->UpdateSystems() || !stress.Startup->LateSystems()) {
        state.SkipWithError("the game did not assemble");
        return;
    }
    Engine::Runtime& runtime = stress.Game->Runtime();
    const auto updateNames = stress.Startup->UpdateSystems()->Names();
    const auto lateNames = stress.Startup->LateSystems()->Names();
    const auto updatePulls = SystemsNamed(updateNames, "SyncFromSceneTransformSystem");
    const auto updatePushes = SystemsNamed(updateNames, "SyncToSceneTransformSystem");
    const auto latePulls = SystemsNamed(lateNames, "SyncFromSceneTransformSystem");
    const auto latePushes = SystemsNamed(lateNames, "SyncToSceneTransformSystem");
    double transforms = 0.0, pulls = 0.0, pushes = 0.0;
    for (auto _ : state) {
        runtime.Frame(Step);
        const double written = runtime.LastFrameTimings().Transforms;
        const auto update = stress.Startup->LastUpdateSystemSeconds();
        const auto late = stress.Startup->LastLateSystemSeconds();
        const double pulled = SecondsOf(update, updatePulls) + SecondsOf(late, latePulls);
        const double pushed = SecondsOf(update, updatePushes) + SecondsOf(late, latePushes);
        transforms += written;
        pulls += pulled;
        pushes += pushed;
        state.SetIterationTime(written + pulled + pushed);
    }
    const double toMs = 1e3 / static_cast<double>(state.iterations());
    state.counters["transforms_ms"] = transforms * toMs;
    state.counters["pulls_ms"] = pulls * toMs;
    state.counters["pushes_ms"] = pushes * toMs;
}

BENCHMARK(PoseTraffic)
    ->Args({1'000, 500, 10'000})
    ->Args({10'000, 500, 10'000})
    ->Args({10'000, 1'000, 20'000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
