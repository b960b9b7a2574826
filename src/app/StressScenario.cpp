// The director replaces killed enemies a few per frame (at most a fiftieth of N), like a wave
// that never lets up, so the crowd stays near N without a spike of creations in one frame.
#include "app/StressScenario.h"

#include "app/AllocationCounter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Random.h"
#include "engine/scene/Runtime.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "foundation/Bridge/EcsWorlds.h"
#include "game/core/CombatComponents.h"
#include "game/assembly/EcsStartup.h"
#include "game/core/EnemyComponents.h"
#include "game/core/ItemComponents.h"
#include "game/core/PlayerComponents.h"
#include "game/enemies/EnemyCatalogue.h"
#include "game/enemies/EnemyWaveManager.h"
#include "game/player/PlayerWeapon.h"
#include "game/core/GameWeapons.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace Vostremar::App {

namespace {

using namespace Zelvorin;
using namespace Zelvorin::Vostremar;

constexpr float CrowdRingMin = 6.0f;
constexpr float CrowdRingMax = 30.0f;
constexpr float GemRingMin = 45.0f;
constexpr float GemRingMax = 90.0f;
constexpr int WarmUpFrames = 180;

glm::vec3 OnRing(const glm::vec3& centre, float minimum, float maximum)
{
    auto& random = Engine::Random::Game();
    const float angle = random.Range(0.0f, 6.2831853f);
    const float distance = random.Range(minimum, maximum);
    return centre + glm::vec3(std::sin(angle) * distance, 0.0f, std::cos(angle) * distance);
}

std::optional<Engine::Ecs::Entity> PlayerEntity()
{
    auto& filter = EcsWorlds::Game().GetFilter(Engine::Ecs::Inc<Player, EcsTransform> {});
    const Engine::Ecs::Entity first = filter.First();
    return first == Engine::Ecs::NullEntity ? std::nullopt : std::optional(first);
}

std::size_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

} // namespace

void StressScenario::Start()
{
    // The mix of the waves: mostly zombies, then spiders, brutes and snorks.
    for (const auto& [name, share] : {std::pair {"Zombie", 5}, {"Spider", 2}, {"ZombieBrute", 2}, {"Snork", 1}})
        for (int i = 0; i < share; ++i)
            _mix.push_back(name);
    if (auto* waves = GetScene().FindFirst<EnemyWaveManager>()) {
        waves->StopAllRoutines();
        waves->SetEnabled(false);
    }
}

void StressScenario::PrepareRun()
{
    auto& world = EcsWorlds::Game();
    const auto player = PlayerEntity();
    auto* mount = GetScene().FindFirst<PlayerWeapon>();
    auto* weapons = GetScene().FindFirst<GameWeapons>();
    if (!player || !mount || !mount->Current || !weapons || !weapons->MinigunWeapon)
        return;
    mount->Select(*weapons->MinigunWeapon);
    // No level items: a magnet pick-up would pull every gem in.
    for (Engine::Ecs::Entity spawner : world.GetFilter(Engine::Ecs::Inc<LevelSpawner> {}).Each())
        world.DelEntity(spawner);
    const glm::vec3 centre = world.GetPool<EcsTransform>().Get(*player).Position;
    for (int i = 0; i < GemCount; ++i) {
        const Engine::Ecs::Entity gem = world.NewEntity();
        world.GetPool<EcsTransform>().Replace(gem, {OnRing(centre, GemRingMin, GemRingMax), glm::quat(1, 0, 0, 0), glm::vec3(1)});
        world.GetPool<Collectable>().Replace(gem, {});
        world.GetPool<Magnetizable>().Replace(gem, {false, 0.0f});
        world.GetPool<ExperienceItem>().Replace(gem, {10, 0.0f});
    }
    _prepared = true;
}

void StressScenario::KeepEnemyCount()
{
    auto& world = EcsWorlds::Game();
    const auto player = PlayerEntity();
    if (!player)
        return;
    const glm::vec3 centre = world.GetPool<EcsTransform>().Get(*player).Position;
    const auto alive = static_cast<int>(world.GetFilter(Engine::Ecs::Inc<Enemy> {}, Engine::Ecs::Exc<Dead> {}).Count());
    const int missing = std::min(Enemies - alive, std::max(1, Enemies / 50));
    const EnemyCatalogue& catalogue = EnemyCatalogue::Game();
    for (int i = 0; i < missing; ++i) {
        const Engine::Template recipe = catalogue.MakeTemplate(_mix[_next++ % _mix.size()]);
        if (!recipe)
            continue;
        Engine::SceneObject& enemy = recipe.Build(GetScene(), nullptr);
        enemy.GetTransform().SetPosition(OnRing(centre, CrowdRingMin, CrowdRingMax));
        GetScene().Birth(enemy);
    }
}

void StressScenario::KeepPlayerAlive()
{
    auto& world = EcsWorlds::Game();
    if (const auto player = PlayerEntity())
        if (Health* health = world.GetPool<Health>().TryGet(*player))
            health->Current = health->Max;
}

void StressScenario::Update()
{
    if (!EcsWorlds::Exists())
        return;
    if (!_prepared)
        PrepareRun();
    KeepPlayerAlive();
    if (_prepared)
        KeepEnemyCount();
}

void AddStressScenario(Engine::Runtime& runtime, int enemies)
{
    Engine::SceneObject& director = runtime.GetScene().CreateObject("StressScenario");
    director.AddComponent<StressScenario>().Enemies = enemies;
    runtime.GetScene().Birth(director);
}

int RunStress(Engine::Runtime& runtime, int enemies, std::int64_t frames, const std::atomic<bool>* stop)
{
    const auto stopped = [stop] { return stop && stop->load(); };
    AddStressScenario(runtime, enemies);
    auto* startup = runtime.GetScene().FindFirst<EcsStartup>();
    auto* graphics = runtime.GetService<Engine::Graphics>();
    constexpr double Step = 1.0 / 60.0;
    for (int i = 0; i < WarmUpFrames && !stopped(); ++i)
        runtime.Frame(Step);
    runtime.SetMeasureFrames(true);
    if (startup)
        startup->MeasureLists = true;
    std::vector<double> total;
    double physics = 0.0, update = 0.0, late = 0.0, other = 0.0;
    const std::int64_t allocationsBefore = AllocationCount();
    std::int64_t measured = 0;
    for (; measured < frames && !stopped(); ++measured) {
        runtime.Frame(Step);
        const Engine::FrameTimings& t = runtime.LastFrameTimings();
        const double updateList = startup ? startup->LastUpdateListSeconds() : 0.0;
        const double lateList = startup ? startup->LastLateListSeconds() : 0.0;
        total.push_back(t.Total);
        physics += t.Physics;
        update += updateList;
        late += lateList;
        other += t.Total - t.Physics - updateList - lateList;
    }
    const std::int64_t allocations = AllocationCount() - allocationsBefore;
    frames = measured;
    const double count = static_cast<double>(std::max<std::int64_t>(frames, 1));
    const unsigned drawCalls = graphics ? graphics->GetRenderer().LastFrame().DrawCalls : 0;
    std::printf("%s\n", fmt::format("{{\"enemies\":{},\"frames\":{},\"ms_per_frame\":{{\"median\":{:.3f},\"p99\":{:.3f}}},"
                                    "\"ms_physics\":{:.3f},\"ms_update_list\":{:.3f},\"ms_late_list\":{:.3f},"
                                    "\"ms_other\":{:.3f},\"allocations_per_frame\":{:.2f},\"draw_calls\":{},"
                                    "\"rss_bytes\":{}}}",
                                    enemies, frames, Percentile(total, 0.5) * 1e3, Percentile(total, 0.99) * 1e3,
                                    physics / count * 1e3, update / count * 1e3, late / count * 1e3,
                                    other / count * 1e3, allocations < 0 ? -1.0 : static_cast<double>(allocations) / count,
                                    drawCalls, ResidentBytes())
                            .c_str());
    std::fflush(stdout);
    return 0;
}

} // namespace Vostremar::App
