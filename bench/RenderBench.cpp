// CPU cost of preparing one frame: the game moves 1,000 mesh renderers (five meshes, three
// materials), tints a few, refills 10,000 particles over four renderers, and the renderer
// gathers its batches. Measured on the headless renderer, which does exactly the CPU work of
// the OpenGL one up to the GL calls.
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"

#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <vector>

namespace {

using namespace Engine;

// The constructor registers meshes, materials, instances and particle renderers with the
// renderer's world once and keeps the instance and particle renderer handles. Frame then rewrites
// poses, some tints and the particle buffer through those handles before rendering, so repeated
// frames add no objects. The benchmark builds the scene ahead of its timed loop, which leaves
// setup out of the result.
struct Scene {
    HeadlessRenderer renderer;
    std::vector<MeshInstanceHandle> instances;
    std::vector<ParticleRendererHandle> particleRenderers;
    std::vector<Particle> particles;

    Scene(int meshCount, int particleCount)
    {
        RenderWorld& world = renderer.World();
        const MeshHandle meshes[] = {
            world.CreateMesh(MeshBuilder::Box(glm::vec3(1.0f))), world.CreateMesh(MeshBuilder::Sphere(0.5f)),
            world.CreateMesh(MeshBuilder::Capsule(0.4f, 1.8f)), world.CreateMesh(MeshBuilder::Cylinder(0.5f, 1.0f)),
            world.CreateMesh(MeshBuilder::Cone(0.5f, 1.0f))};
        MaterialHandle materials[3];
        for (int m = 0; m < 3; ++m) {
            MaterialDesc desc;
            desc.BaseColor = glm::vec4(0.3f * static_cast<float>(m + 1), 0.5f, 0.4f, 1.0f);
            materials[m] = world.CreateMaterial(desc);
        }
        for (int i = 0; i < meshCount; ++i) {
            MeshInstanceDesc desc;
            // Since 5 and 3 share no factor, the pairs run through all 15 mesh and material
            // combinations before repeating: 1,000 instances put 66 or 67 in each.
            desc.Mesh = meshes[i % 5];
            desc.Material = materials[i % 3];
            instances.push_back(world.AddInstance(desc));
        }
        for (int r = 0; r < 4; ++r) {
            ParticleRendererDesc desc;
            // Each renderer has room for the full count, though Frame hands it a quarter: 2,500 of
            // 10,000.
            desc.MaxParticles = static_cast<std::uint32_t>(particleCount);
            particleRenderers.push_back(world.AddParticleRenderer(desc));
        }
        particles.resize(static_cast<std::size_t>(particleCount));
    }

    void Frame(float time)
    {
        RenderWorld& world = renderer.World();
        for (std::size_t i = 0; i < instances.size(); ++i) {
            const float a = time + static_cast<float>(i) * 0.01f;
            // Rotation is applied before translation, so an instance turns about its own axis
            // while it moves round a circle of radius 30.
            const glm::mat4 pose = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(std::sin(a) * 30.0f, 0.0f, std::cos(a) * 30.0f)), a,
                                               glm::vec3(0.0f, 1.0f, 0.0f));
            (void)world.SetInstanceWorld(instances[i], pose);
            // With 1,000 instances this tints 20 of them: 0, 50 and so on up to 950.
            if (i % 50 == 0)
                (void)world.SetInstanceTint(instances[i], glm::vec4(1.0f, 0.2f + 0.8f * std::fmod(time, 1.0f), 0.2f, 1.0f));
        }
        // Whole division: a count that is not a multiple of four leaves its last particles unsent.
        const std::size_t perRenderer = particles.size() / particleRenderers.size();
        for (std::size_t r = 0; r < particleRenderers.size(); ++r) {
            // Renderers fill separate slices of one buffer; with 10,000 particles, renderer 2
            // starts at 5,000.
            Particle* out = particles.data() + r * perRenderer;
            for (std::size_t i = 0; i < perRenderer; ++i) {
                const float f = static_cast<float>(i);
                out[i].Position = glm::vec3(std::fmod(f, 100.0f) - 50.0f, 1.0f, f * 0.01f);
                out[i].RotationDegrees = glm::vec3(0.0f, (time + f) * 360.0f, 0.0f);
                out[i].Color = glm::u8vec4(255, 235, 4, 255);
                out[i].Size = glm::vec3(0.4f);
            }
            (void)world.SetParticles(particleRenderers[r], std::span<const Particle>(out, perRenderer));
        }
        renderer.Render(Camera{}, {1280, 720});
    }
};

void BM_PrepareFrame(benchmark::State& state)
{
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    float time = 0.0f;
    for (auto _ : state) {
        scene.Frame(time);
        // Time moves on by a fixed step, not the clock, so the poses change each iteration and the
        // sequence is the same in every run.
        time += 1.0f / 60.0f;
        benchmark::DoNotOptimize(scene.renderer.LastFrame());
    }
    // Taken from the last frame alone, not summed or averaged over the iterations.
    state.counters["draw_calls"] = scene.renderer.LastFrame().DrawCalls;
}
BENCHMARK(BM_PrepareFrame)->Args({1000, 10000})->Args({100, 1000})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
