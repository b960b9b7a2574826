// The physics cost of the game's worst case: a horde of characters jammed around the player,
// every one placed each frame the way the scene bridge places them, and the two queries the
// weapons make inside and outside that crowd.

#include "engine/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float FrameSeconds = 1.0f / 48.0f;
constexpr float WalkSpeed = 3.5f;
constexpr float CharacterRadius = 0.4f;
constexpr int SettleFrames = 240;

// Characters on a grid around the origin, walking to it every frame until the crowd is jammed.
class Crowd {
public:
    explicit Crowd(int count)
    {
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        constexpr float spacing = 1.1f;
        const float half = 0.5f * static_cast<float>(side - 1) * spacing;
        for (int i = 0; i < count; ++i) {
            Engine::BodyDef body;
            body.Position = {static_cast<float>(i % side) * spacing - half, 0.0f,
                             static_cast<float>(i / side) * spacing - half};
            body.LinearDamping = 2.0f;
            body.FixedRotation = true;
            const Engine::BodyId id = _world.CreateBody(body);
            Engine::ColliderDef collider;
            collider.Radius = CharacterRadius;
            collider.Layer = 1;
            (void)_world.CreateCollider(id, collider);
            _bodies.push_back(id);
        }
        for (int i = 0; i < SettleFrames; ++i)
            Frame();
    }

    // One game frame: every character steps towards the origin, then the physics advances.
    void Frame()
    {
        for (const Engine::BodyId body : _bodies) {
            const glm::vec3 position = _world.GetPosition(body);
            const glm::vec3 toCentre{-position.x, 0.0f, -position.z};
            const float distance = glm::length(toCentre);
            if (distance < 1e-3f)
                continue;
            const float step = std::min(WalkSpeed * FrameSeconds, distance);
            _world.SetPose(body, position + toCentre * (step / distance), _world.GetRotation(body));
        }
        _world.Advance(FrameSeconds);
    }

    [[nodiscard]] const Engine::PhysicsWorld& World() const { return _world; }

private:
    Engine::PhysicsWorld _world;
    std::vector<Engine::BodyId> _bodies;
};

void CrowdFrame(benchmark::State& state)
{
    Crowd crowd(static_cast<int>(state.range(0)));
    for (auto _ : state)
        crowd.Frame();
    state.SetLabel("bodies placed every frame, one sub-step of 1/48 s");
}
BENCHMARK(CrowdFrame)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

// Argument 0 asks inside the crowd, 1 out in the open.
glm::vec3 QueryPoint(benchmark::State& state)
{
    return state.range(0) == 0 ? glm::vec3(0.3f, 1.0f, 0.2f) : glm::vec3(200.0f, 1.0f, 200.0f);
}

void RayCastWithCrowd(benchmark::State& state)
{
    static const Crowd crowd(2000);
    const glm::vec3 origin = QueryPoint(state);
    const glm::vec3 direction = glm::normalize(glm::vec3(1.0f, 0.0f, 0.5f));
    for (auto _ : state) {
        auto hit = crowd.World().RayCast(origin, direction, 1.0f, Engine::LayerBit(1));
        benchmark::DoNotOptimize(hit);
    }
    state.SetLabel(state.range(0) == 0 ? "ray of length 1 inside the crowd" : "ray of length 1 in the open");
}
BENCHMARK(RayCastWithCrowd)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void SphereOverlapWithCrowd(benchmark::State& state)
{
    static const Crowd crowd(2000);
    const glm::vec3 centre = QueryPoint(state);
    for (auto _ : state) {
        auto hit = crowd.World().OverlapSphere(centre, 0.2f, Engine::LayerBit(1));
        benchmark::DoNotOptimize(hit);
    }
    state.SetLabel(state.range(0) == 0 ? "sphere inside the crowd" : "sphere in the open");
}
BENCHMARK(SphereOverlapWithCrowd)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
