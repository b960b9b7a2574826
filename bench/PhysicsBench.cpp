// The physics cost of the game's worst case: a horde of characters jammed around the player,
// every one placed each frame the way the scene bridge places them, and the two queries the
// weapons make inside and outside that crowd. The same crowd is also run on a bare Box2D world
// driven by velocities, in the same run, so the cost shows as a ratio: of our placement layer
// over Box2D bodies (CrowdFrame), and of the crowd solver that carries the game's horde
// (HordeFrame).

#include "app/StressScenario.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/enemies/EnemyCatalogue.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float FrameSeconds = 1.0f / 48.0f;
constexpr int SettleFrames = 240;

// One character of a crowd: where it starts, its circle and body, and how fast it walks.
struct Member {
    glm::vec2 Start {0.0f};
    float Radius = 0.4f;
    float Mass = 1.0f;
    float Damping = 2.0f;
    float Speed = 3.5f;
};

// Equal characters of radius 0.4 on a square grid centred on the origin.
std::vector<Member> Grid(int count)
{
    constexpr float spacing = 1.1f;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    const float half = 0.5f * static_cast<float>(side - 1) * spacing;
    std::vector<Member> members(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        members[static_cast<std::size_t>(i)].Start = {static_cast<float>(i % side) * spacing - half,
                                                      static_cast<float>(i / side) * spacing - half};
    return members;
}

// The stress run's horde, as the stress scenario defines it: its mix of kinds with their
// authored bodies and speeds, on its start ring, the same for every run.
std::vector<Member> Horde(int count)
{
    static const auto catalogue = Zelvorin::Vostremar::EnemyCatalogue::Load(
        std::filesystem::path(VOSTREMAR_SOURCE_DIR) / "content" / "enemies.toml");
    std::vector<Member> members;
    for (const Vostremar::App::StressBody& body : Vostremar::App::StressHorde(catalogue, count, 12345))
        members.push_back({body.Start, body.Radius, body.Mass, body.LinearDamping, body.Speed});
    return members;
}

// The crowd on our physics world: every character is placed a walking step towards the
// origin each frame, the way the scene bridge places them, until the crowd is jammed.
class Crowd {
public:
    Crowd(const std::vector<Member>& members, bool crowdBodies) : _members(members)
    {
        for (const Member& member : members) {
            Engine::BodyDef body;
            body.Crowd = crowdBodies;
            body.Position = {member.Start.x, 0.0f, member.Start.y};
            body.LinearDamping = member.Damping;
            body.Mass = member.Mass;
            body.FixedRotation = true;
            const Engine::BodyId id = _world.CreateBody(body);
            Engine::ColliderDef collider;
            collider.Radius = member.Radius;
            collider.Layer = 1;
            (void)_world.CreateCollider(id, collider);
            _bodies.push_back(id);
        }
        for (int i = 0; i < SettleFrames; ++i)
            Frame();
    }

    void Frame()
    {
        for (std::size_t i = 0; i < _bodies.size(); ++i) {
            const Engine::BodyId body = _bodies[i];
            const glm::vec3 position = _world.GetPosition(body);
            const glm::vec3 toCentre {-position.x, 0.0f, -position.z};
            const float distance = glm::length(toCentre);
            if (distance < 1e-3f)
                continue;
            const float step = std::min(_members[i].Speed * FrameSeconds, distance);
            _world.SetPose(body, position + toCentre * (step / distance), _world.GetRotation(body));
        }
        _world.Advance(FrameSeconds);
    }

    [[nodiscard]] const Engine::PhysicsWorld& World() const { return _world; }

private:
    std::vector<Member> _members;
    Engine::PhysicsWorld _world;
    std::vector<Engine::BodyId> _bodies;
};

// The same crowd on a bare Box2D world with its recommended iterations: every character is
// given the velocity that walks it to the origin, with no placement layer in between.
class BareCrowd {
public:
    explicit BareCrowd(const std::vector<Member>& members)
        : _members(members), _world(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f)))
    {
        _world->SetContinuousPhysics(false);
        for (const Member& member : members) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(member.Start.x, member.Start.y);
            def.linearDamping = member.Damping;
            def.fixedRotation = true;
            b2Body* body = _world->CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = member.Radius;
            body->CreateFixture(&circle, member.Mass / (b2_pi * member.Radius * member.Radius));
            _bodies.push_back(body);
        }
        for (int i = 0; i < SettleFrames; ++i)
            Frame();
    }

    void Frame()
    {
        for (std::size_t i = 0; i < _bodies.size(); ++i) {
            b2Body* body = _bodies[i];
            const b2Vec2 toCentre = -body->GetPosition();
            const float distance = toCentre.Length();
            const float speed = std::min(_members[i].Speed, distance / FrameSeconds);
            body->SetLinearVelocity(distance < 1e-3f ? b2Vec2(0.0f, 0.0f) : (speed / distance) * toCentre);
        }
        _world->Step(FrameSeconds, 8, 3);
    }

private:
    std::vector<Member> _members;
    std::unique_ptr<b2World> _world;
    std::vector<b2Body*> _bodies;
};

// Both worlds in one run, frame for frame, so the ratio is free of the machine's mood.
void CompareWithBareBox2D(benchmark::State& state, const std::vector<Member>& members, bool crowdBodies)
{
    Crowd crowd(members, crowdBodies);
    BareCrowd bare(members);
    using Clock = std::chrono::steady_clock;
    double ours = 0.0;
    double box2d = 0.0;
    double solver = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        crowd.Frame();
        const auto middle = Clock::now();
        bare.Frame();
        const auto end = Clock::now();
        ours += std::chrono::duration<double>(middle - start).count();
        solver += crowd.World().LastCrowdSeconds();
        box2d += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["bare_box2d_ms"] = 1e3 * box2d / frames;
    state.counters["ratio"] = box2d > 0.0 ? ours / box2d : 0.0;
    if (crowdBodies)
        state.counters["crowd_solver_ms"] = 1e3 * solver / frames;
}

void CrowdFrame(benchmark::State& state)
{
    CompareWithBareBox2D(state, Grid(static_cast<int>(state.range(0))), false);
    state.SetLabel("equal Box2D bodies placed every frame, one sub-step of 1/48 s");
}
BENCHMARK(CrowdFrame)->Arg(500)->Arg(2000)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond);

void HordeFrame(benchmark::State& state)
{
    CompareWithBareBox2D(state, Horde(static_cast<int>(state.range(0))), true);
    state.SetLabel("the stress run's mixed horde as crowd bodies, one sub-step of 1/48 s");
}
BENCHMARK(HordeFrame)->Arg(1000)->Arg(5000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The crowd solver's sub-step alone on the same horde, without a bare world beside it: quick
// to run, for following the solver's own cost from change to change.
void HordeCrowdStep(benchmark::State& state)
{
    Crowd crowd(Horde(static_cast<int>(state.range(0))), true);
    double solver = 0.0;
    for (auto _ : state) {
        crowd.Frame();
        solver += crowd.World().LastCrowdSeconds();
        state.SetIterationTime(crowd.World().LastCrowdSeconds());
    }
    state.counters["crowd_solver_ms"] = 1e3 * solver / static_cast<double>(state.iterations());
    state.SetLabel("the crowd solver's part of a sub-step of 1/48 s, the stress run's mixed horde");
}
BENCHMARK(HordeCrowdStep)->Arg(1000)->Arg(5000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

// Argument 0 asks inside the crowd, 1 out in the open.
glm::vec3 QueryPoint(benchmark::State& state)
{
    return state.range(0) == 0 ? glm::vec3(0.3f, 1.0f, 0.2f) : glm::vec3(200.0f, 1.0f, 200.0f);
}

// A jam of 2,000 built once for each kind of body, shared by the query benchmarks.
const Crowd& JammedCrowd(bool crowdBodies)
{
    static const Crowd box2dBodies(Grid(2000), false);
    static const Crowd crowdMembers(Grid(2000), true);
    return crowdBodies ? crowdMembers : box2dBodies;
}

void RayCastWithCrowd(benchmark::State& state)
{
    const Crowd& crowd = JammedCrowd(state.range(1) != 0);
    const glm::vec3 origin = QueryPoint(state);
    const glm::vec3 direction = glm::normalize(glm::vec3(1.0f, 0.0f, 0.5f));
    for (auto _ : state) {
        auto hit = crowd.World().RayCast(origin, direction, 1.0f, Engine::LayerBit(1));
        benchmark::DoNotOptimize(hit);
    }
    state.SetLabel(std::string(state.range(0) == 0 ? "ray of length 1 inside the crowd" : "ray of length 1 in the open")
                   + (state.range(1) != 0 ? ", crowd bodies" : ", Box2D bodies"));
}
// Second argument: 0 for Box2D bodies, 1 for crowd bodies.
BENCHMARK(RayCastWithCrowd)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

void SphereOverlapWithCrowd(benchmark::State& state)
{
    const Crowd& crowd = JammedCrowd(state.range(1) != 0);
    const glm::vec3 centre = QueryPoint(state);
    for (auto _ : state) {
        auto hit = crowd.World().OverlapSphere(centre, 0.2f, Engine::LayerBit(1));
        benchmark::DoNotOptimize(hit);
    }
    state.SetLabel(std::string(state.range(0) == 0 ? "sphere inside the crowd" : "sphere in the open")
                   + (state.range(1) != 0 ? ", crowd bodies" : ", Box2D bodies"));
}
BENCHMARK(SphereOverlapWithCrowd)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
