// The game's hot systems on their own, each on a small headless scene of its own load, and
// next to each the plain loop that does the same work on a bare array (the floor a system
// cannot beat). Every figure is one frame of the system; the argument is the load.
//
// Scenes are built once per benchmark run; whatever a frame consumes (projectiles that hit,
// explosions that went off) is put back outside the timed part.
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Collider.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Math.h"
#include "engine/scene/Physics.h"
#include "engine/scene/Random.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "foundation/Bridge/EcsInjector.h"
#include "foundation/Bridge/EcsWorlds.h"
#include "foundation/Bridge/InjectEntity.h"
#include "foundation/Bridge/MonoProvider.h"
#include "foundation/Content/ContentFile.h"
#include "foundation/Utilities/FastDistance.h"
#include "game/core/CameraShaker.h"
#include "game/assembly/EcsStartup.h"
#include "game/core/EnemyComponents.h"
#include "game/core/GameData.h"
#include "game/core/GameSession.h"
#include "game/core/ItemComponents.h"
#include "game/core/Layers.h"
#include "game/core/ParticlesSystems.h"
#include "game/core/PlayerComponents.h"
#include "game/assembly/SceneParts.h"
#include "game/core/WeaponComponents.h"
#include "game/drawing/DrawItemSystems.h"
#include "game/drawing/DrawShadowsSystem.h"
#include "game/items/CollectSystem.h"
#include "game/core/GameUpgrades.h"
#include "game/items/MagnetSystem.h"
#include "game/items/UpgradeContent.h"
#include "game/weapons/ProjectileSystem.h"
#include "game/weapons/UpdateExplosionSystem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace Zelvorin;
using namespace Zelvorin::Vostremar;
using Engine::Ecs::Entity;

// Length of the frames that settle the scenes. It also sets how far a ray reaches in
// ProjectileQueriesFloor.
constexpr double Step = 1.0 / 60.0;
// Stays fixed while the benchmark argument changes the crowd, so the difference between cases
// comes from the number of enemies.
constexpr int Projectiles = 500;

// A point of the ring between `inner` and `outer` around the origin, from the game's random.
glm::vec3 OnRing(float inner, float outer)
{
    auto& random = Engine::Random::Game();
    // Each point takes two draws from the shared game generator, so adding or removing a call
    // shifts every later position in the process.
    const float angle = random.Range(0.0f, 6.2831853f);
    // The distance itself is drawn, not the area, so points lie denser towards the centre. With
    // even draws on the ring from 2 to 40, half the points fall within 21 units, which is only
    // about 27 percent of the ring's area.
    const float distance = random.Range(inner, outer);
    return {std::sin(angle) * distance, 0.0f, std::cos(angle) * distance};
}

// The run's managers and physics with a crowd of enemy bodies around the origin, and one
// system list of the benchmark's choice.
struct CombatScene {
    // The order of these members matters. Graphics is built on Renderer, and Runtime is given a
    // pointer to Graphics, so each must be declared before its user; destruction runs the other
    // way round.
    Engine::HeadlessRenderer Renderer;
    Engine::Graphics Graphics {Renderer};
    Engine::Runtime Runtime;
    std::unique_ptr<Engine::Ecs::Systems> Systems;
    std::vector<glm::vec3> CrowdPositions;
    // Loaded before the constructor body runs. The same numbers go to the Layers component, to
    // each enemy's collider and to the mask of the floor's queries, so all three agree on which
    // layer is the enemies'.
    LayerSettings LayerNumbers = LayerSettings::Load(DefaultContentFolder() / "layers.toml");

    explicit CombatScene(int crowd)
    {
        // Registered before any object is made, so components that look for the drawing service
        // can find it from the start.
        Runtime.SetService(&Graphics);
        Engine::Scene& scene = Runtime.GetScene();
        Engine::SceneObject& managers = scene.CreateObject("Managers");
        managers.AddComponent<GameData>();
        managers.AddComponent<GameSession>();
        managers.AddComponent<CameraShaker>();
        scene.CreateObject("Camera", &managers);
        Authoring::SetUp(managers);
        managers.AddComponent<ParticlesSystems>();
        managers.AddComponent<Layers>().Apply(LayerNumbers);
        CreateGameUpgrades(scene, LoadUpgradeContent(DefaultContentFolder()));
        // The managers are born and get one frame before the first enemy is made, because AddEnemy
        // writes straight into the pools of the game world.
        scene.BirthPending();
        Runtime.Frame(Step);
        for (int i = 0; i < crowd; ++i)
            AddEnemy(OnRing(2.0f, 40.0f));
        Runtime.Frame(Step); // the bodies settle into the physics world
    }
    // The list was built on the game world, so it has to go before the world does. The world is
    // reached through a static and is not owned by this struct; left standing, it could carry its
    // entities into the next benchmark case. Members are destroyed after this body, so Runtime and
    // its scene outlive the worlds.
    ~CombatScene()
    {
        Systems.reset();
        EcsWorlds::Destroy();
    }
    // A copy would hold a Graphics tied to the other scene's Renderer, and its destructor would
    // destroy the shared worlds a second time.
    CombatScene(const CombatScene&) = delete;
    CombatScene& operator=(const CombatScene&) = delete;

    // Static so that helpers such as TopUpProjectiles need no scene passed in. Use it only while a
    // scene is alive, since the destructor destroys the worlds.
    static Engine::Ecs::World& World() { return EcsWorlds::Game(); }

    // Builds a list holding just the system S, so Run times nothing else. Call it before touching
    // Systems, which is null until then. Injection comes before Init, so the system has its data
    // when it initialises.
    template <class S>
    void Start()
    {
        Systems = std::make_unique<Engine::Ecs::Systems>(World());
        Systems->Add<S>();
        EcsInjector::InjectData(*Systems).Init();
    }

    // Makes one enemy in two halves: a scene object with body and collider for the physics
    // queries, then the components on its entity for the systems. The InjectEntity component links
    // the two.
    void AddEnemy(const glm::vec3& position)
    {
        Engine::Scene& scene = Runtime.GetScene();
        Engine::SceneObject& object = scene.CreateObject("Enemy");
        object.GetTransform().SetPosition(position);
        auto& body = object.AddComponent<Engine::Rigidbody>();
        body.LinearDamping = 3.0f;
        auto& collider = object.AddComponent<Engine::Collider>();
        collider.Radius = 0.5f;
        collider.Layer = LayerNumbers.Enemy;
        auto& inject = object.AddComponent<InjectEntity>();
        // Birth comes after every component is attached and before inject.Entity is read on the
        // next lines; moving it breaks one side or the other.
        scene.Birth(object);
        Entity entity = Engine::Ecs::NullEntity;
        (void)World().Unpack(inject.Entity, entity);
        World().GetPool<EcsTransform>().Replace(entity, EcsTransform {position});
        World().GetPool<Enemy>().Replace(entity, {});
        World().GetPool<Health>().Replace(entity, {1e9f, 1e9f}); // never dies: the load stays
        // Points at the body owned by the scene object, so the reference is good only as long as
        // that object lives.
        World().GetPool<RigidbodyRef>().Replace(entity, {{object.Handle(), &body}});
        CrowdPositions.push_back(position);
    }
};

Projectile Bullet()
{
    Projectile bullet;
    // At 60 frames per second this is 40 / 60, about 0.67 units a frame, the same length the floor
    // casts its rays.
    bullet.Speed = 40.0f;
    bullet.Damage = {10.0f, 12.0f};
    bullet.MaxDurationRange = {1.0f, 1.5f};
    bullet.Size = 500.0f; // half a unit across, in ten-thousandths
    return bullet;
}

// Keeps `count` projectiles in flight from the crowd's centre, headed every way.
void TopUpProjectiles(int count)
{
    auto& world = CombatScene::World();
    auto& filter = world.GetFilter(Engine::Ecs::Inc<EcsTransform, Projectile> {});
    // The filter is counted once and the loop then keeps its own tally. With 470 projectiles left
    // and a count of 500 it makes 30; with 500 or more it makes none. Enemies have a transform but
    // no Projectile, so they are not counted.
    for (auto alive = static_cast<int>(filter.Count()); alive < count; ++alive) {
        const Entity e = world.NewEntity();
        const float yaw = Engine::Random::Game().Range(0.0f, 360.0f);
        world.GetPool<EcsTransform>().Replace(e, {OnRing(0.0f, 20.0f), Engine::Math::Yaw(yaw), glm::vec3(1.0f)});
        world.GetPool<Projectile>().Replace(e, Bullet());
    }
}

// The first pass creates all 500 projectiles and later ones replace only those that are gone, with
// the timer paused. The loop calls Systems->Run and not Runtime.Frame, so no physics step is in
// the figure.
void ProjectilesAgainstACrowd(benchmark::State& state)
{
    CombatScene scene(static_cast<int>(state.range(0)));
    scene.Start<ProjectileSystem>();
    for (auto _ : state) {
        state.PauseTiming();
        TopUpProjectiles(Projectiles);
        state.ResumeTiming();
        scene.Systems->Run();
    }
    state.SetItemsProcessed(state.iterations() * Projectiles);
}
BENCHMARK(ProjectilesAgainstACrowd)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The floor: the same two physics queries per projectile, nothing else.
void ProjectileQueriesFloor(benchmark::State& state)
{
    CombatScene scene(static_cast<int>(state.range(0)));
    const Engine::LayerMask enemies = scene.LayerNumbers.EnemyMask;
    // Starts and headings are drawn once, before timing, so every pass repeats the same queries
    // and no random draws are measured.
    std::vector<glm::vec3> from;
    std::vector<glm::vec3> heading;
    for (int i = 0; i < Projectiles; ++i) {
        from.push_back(OnRing(0.0f, 20.0f));
        heading.push_back(Engine::Math::Yaw(Engine::Random::Game().Range(0.0f, 360.0f)) * glm::vec3(0.0f, 0.0f, 1.0f));
    }
    for (auto _ : state) {
        int hits = 0;
        for (int i = 0; i < Projectiles; ++i) {
            // The ray is cast only when the sphere finds nothing, so a projectile costs one query
            // on an overlap and two otherwise.
            if (Engine::Physics::OverlapSphere(from[i], 0.05f, enemies))
                ++hits;
            else if (Engine::Physics::Raycast(from[i], heading[i], 40.0f * static_cast<float>(Step), enemies))
                ++hits;
        }
        // Hands the count to the benchmark library so the compiler cannot drop the queries'
        // results as unused.
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * Projectiles);
}
BENCHMARK(ProjectileQueriesFloor)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond);

constexpr int ExplosionsPerFrame = 20;

void ExplosionsInACrowd(benchmark::State& state)
{
    CombatScene scene(static_cast<int>(state.range(0)));
    scene.Start<UpdateExplosionSystem>();
    auto& world = CombatScene::World();
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < ExplosionsPerFrame; ++i) {
            const Entity e = world.NewEntity();
            world.GetPool<EcsTransform>().Replace(e, EcsTransform {OnRing(0.0f, 30.0f)});
            // The 4.0 and the 5 to 8 range appear again in ExplosionsFloor; change them together
            // or the two figures stop being comparable.
            world.GetPool<Explosion>().Replace(e, Explosion {4.0f, 2.0f, {5.0f, 8.0f}, 0.0f, false, nullptr, 1.0f});
        }
        state.ResumeTiming();
        scene.Systems->Run();
    }
    // An item is one pair of explosion and enemy: 20 explosions in a crowd of 5000 make 100,000
    // items a pass. The floor counts the same way, so the rates compare directly.
    state.SetItemsProcessed(state.iterations() * ExplosionsPerFrame * state.range(0));
}
BENCHMARK(ExplosionsInACrowd)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The floor: every explosion against every enemy position in a bare array.
void ExplosionsFloor(benchmark::State& state)
{
    std::vector<glm::vec3> crowd;
    // Floats near 1e9 are 64 apart, so taking off 5 to 8 rounds back to 1e9. The stored values
    // therefore stay put however many passes run.
    std::vector<float> health(static_cast<std::size_t>(state.range(0)), 1e9f);
    for (int i = 0; i < state.range(0); ++i)
        crowd.push_back(OnRing(2.0f, 40.0f));
    for (auto _ : state) {
        for (int k = 0; k < ExplosionsPerFrame; ++k) {
            // Centres are drawn inside the timed part here, two draws per explosion, while
            // ExplosionsInACrowd places them with the timer paused.
            const glm::vec3 centre = OnRing(0.0f, 30.0f);
            for (std::size_t i = 0; i < crowd.size(); ++i)
                if (FastDistance::Check(centre, crowd[i], 4.0f))
                    health[i] -= Engine::Random::Game().Range(5.0f, 8.0f);
        }
        benchmark::DoNotOptimize(health.data());
    }
    state.SetItemsProcessed(state.iterations() * ExplosionsPerFrame * state.range(0));
}
BENCHMARK(ExplosionsFloor)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The player with a local magnet and a collector, and experience gems on a ring beyond both
// reaches (as in a long run: the ground is full, little is picked up each frame).
struct GemField {
    // No renderer or graphics service is set up, as this scene only runs the magnet and the
    // collector. Systems comes after Runtime and is dropped first.
    Engine::Runtime Runtime;
    std::unique_ptr<Engine::Ecs::Systems> Systems;

    explicit GemField(int gems)
    {
        Engine::Scene& scene = Runtime.GetScene();
        Engine::SceneObject& managers = scene.CreateObject("Managers");
        managers.AddComponent<GameData>();
        managers.AddComponent<GameSession>();
        CreateGameUpgrades(scene, LoadUpgradeContent(DefaultContentFolder()));
        scene.BirthPending();
        Runtime.Frame(Step);
        auto& world = EcsWorlds::Game();
        const Entity player = world.NewEntity();
        world.GetPool<EcsTransform>().Replace(player, EcsTransform {glm::vec3(0.0f)});
        world.GetPool<Player>().Replace(player, {});
        world.GetPool<Collector>().Replace(player, Collector {1.0f});
        world.GetPool<Magnet>().Replace(player, Magnet {false, 2.0f, 0.0f});
        for (int i = 0; i < gems; ++i) {
            const Entity gem = world.NewEntity();
            // The nearest gem is 5 units from the player at the origin, outside the distances of 2
            // and 1 tested in the floor. The field is thus meant to last, and the timed loop has
            // no refill.
            world.GetPool<EcsTransform>().Replace(gem, EcsTransform {OnRing(5.0f, 90.0f)});
            world.GetPool<Collectable>().Replace(gem, {});
            world.GetPool<Magnetizable>().Replace(gem, {false, 0.0f});
            world.GetPool<ExperienceItem>().Replace(gem, {10, 0.0f});
        }
        // Built last, when the player and all gems exist, and ready to run as soon as the
        // constructor returns.
        Systems = std::make_unique<Engine::Ecs::Systems>(world);
        Systems->Add<MagnetSystem>();
        Systems->Add<CollectSystem>();
        EcsInjector::InjectData(*Systems).Init();
    }
    ~GemField()
    {
        // Same order as in CombatScene: the list first, then the world it was built on.
        Systems.reset();
        EcsWorlds::Destroy();
    }
    GemField(const GemField&) = delete;
    GemField& operator=(const GemField&) = delete;
};

void MagnetAndCollection(benchmark::State& state)
{
    GemField field(static_cast<int>(state.range(0)));
    for (auto _ : state)
        field.Systems->Run();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(MagnetAndCollection)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMicrosecond);

// The floor: the magnet's and the collector's reach tests over a bare array of gems.
void MagnetAndCollectionFloor(benchmark::State& state)
{
    std::vector<glm::vec3> gems;
    for (int i = 0; i < state.range(0); ++i)
        gems.push_back(OnRing(5.0f, 90.0f));
    const glm::vec3 player(0.0f);
    for (auto _ : state) {
        int reached = 0;
        // Two separate passes, as the two systems each walk the gems themselves. Every gem is at
        // least 5 away, so both tests fail and the count stays 0; it is handed out only to keep
        // the loops alive.
        for (const glm::vec3& gem : gems)
            reached += FastDistance::Check(player, gem, 2.0f) ? 1 : 0;
        for (const glm::vec3& gem : gems)
            reached += FastDistance::Check(player, gem, 1.0f) ? 1 : 0;
        benchmark::DoNotOptimize(reached);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(MagnetAndCollectionFloor)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMicrosecond);

// A game scene with only its drawing part: the particle renderers and the drawing systems.
struct DrawingScene {
    Engine::HeadlessRenderer Renderer;
    Engine::Graphics Graphics {Renderer};
    Engine::Runtime Runtime;

    DrawingScene()
    {
        Runtime.SetService(&Graphics);
        // Registering only stores the recipe; the load below runs it, so both must use the same
        // scene number. EcsStartup is added because RunAlone takes its systems from that
        // component's late list.
        Runtime.RegisterScene(1, [](Engine::Runtime& r) {
            SceneBuild build {r, r.GetScene()};
            build.Scene.CreateObject("EcsStartup").AddComponent<EcsStartup>();
            AddDrawingObjects(build);
        });
        // Without the scene there is nothing to measure, and a constructor cannot skip a benchmark
        // case, so the process stops.
        if (!Runtime.LoadSceneNow(1))
            std::abort();
        // One whole frame passes before RunAlone is used, which relies on EcsStartup and its late
        // list being there.
        Runtime.Frame(Step);
    }
    ~DrawingScene() { EcsWorlds::Destroy(); }
    DrawingScene(const DrawingScene&) = delete;
    DrawingScene& operator=(const DrawingScene&) = delete;

    // Finds S by trying a dynamic_cast on each late system and runs every match. The search is
    // part of the measured time. If the list holds no S, nothing runs and nothing is reported, so
    // check the list when a figure looks too low.
    template <class S>
    void RunAlone()
    {
        Engine::Ecs::Systems& late = *Runtime.GetScene().FindFirst<EcsStartup>()->LateSystems();
        for (const auto& system : late.All())
            if (auto* found = dynamic_cast<S*>(system.get()))
                found->Run(late);
    }
    // Gives each new entity a transform and a copy of the component, nothing more. Calls add up: a
    // second one puts its entities beside the first's.
    template <class T>
    void Scatter(int count, const T& component, float outer)
    {
        auto& world = EcsWorlds::Game();
        for (int i = 0; i < count; ++i) {
            const Entity e = world.NewEntity();
            world.GetPool<EcsTransform>().Replace(e, EcsTransform {OnRing(0.0f, outer)});
            world.GetPool<T>().Replace(e, component);
        }
    }
};

void ShadowBatch(benchmark::State& state)
{
    DrawingScene scene;
    scene.Scatter(static_cast<int>(state.range(0)), Shadow {1.2f}, 60.0f);
    for (auto _ : state)
        scene.RunAlone<DrawShadowsSystem>();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ShadowBatch)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void ExperienceGemBatch(benchmark::State& state)
{
    // The gems are scattered once, and drawing them is repeated without a Runtime.Frame, so the
    // rest of the frame stays out of the figure.
    DrawingScene scene;
    scene.Scatter(static_cast<int>(state.range(0)), ExperienceItem {10, 0.0f}, 90.0f);
    for (auto _ : state)
        scene.RunAlone<DrawExperienceItemsSystem>();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ExperienceGemBatch)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMicrosecond);

// The floor of both batches: one particle per item written into a reused array.
void ParticleBatchFloor(benchmark::State& state)
{
    std::vector<glm::vec3> items;
    for (int i = 0; i < state.range(0); ++i)
        items.push_back(OnRing(0.0f, 90.0f));
    // Sized once before timing, so the loop writes in place and never allocates.
    std::vector<Engine::Particle> batch(items.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            batch[i].Position = items[i] + glm::vec3(0.0f, 1.0f, 0.0f);
            batch[i].Color = glm::u8vec4(255);
        }
        benchmark::DoNotOptimize(batch.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ParticleBatchFloor)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    Engine::Log::SetMinimumSeverity(Engine::Log::Severity::Error); // the scenes have no profile store, on purpose
    // The library takes its own flags out of argc and argv, so whatever is left afterwards is
    // unknown to it and ends the program with code 1 before any scene is built.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
