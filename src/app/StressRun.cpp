// Where a stress frame's time goes: the physics (with the crowd solver's part of it on its
// own), the update and late lists, and the rest (component steps, drawing, destructions).
// Allocations are counted over the measured frames only, after a warm-up that lets the pools
// reach their working size.
#include "app/StressRun.h"

#include "app/AllocationCounter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Runtime.h"
#include "game/assembly/EcsStartup.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace Vostremar::App {

namespace {

// The field takes about ten seconds to settle: the horde walks in from its ring, and the kills,
// the dying and the respawns reach their steady rates. The warm-up runs that long, then on
// until QuietFrames frames in a row have allocated nothing (every pool, free list and list at
// its working size), but never past MaximumWarmUpFrames: an allocation that comes back every
// frame is still there to be counted.
constexpr int MinimumWarmUpFrames = 600;
constexpr int QuietFrames = 120;
constexpr int MaximumWarmUpFrames = 3000;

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

int RunStress(Engine::Runtime& runtime, const StressSettings& settings, const Zelvorin::Vostremar::EnemyCatalogue& enemies,
              const StressMeasure& measure)
{
    const std::atomic<bool>* stop = measure.Stop;
    std::int64_t frames = measure.Frames;
    const auto stopped = [stop] { return stop && stop->load(); };
    AddStressScenario(runtime, settings, enemies);
    auto* startup = runtime.GetScene().FindFirst<Zelvorin::Vostremar::EcsStartup>();
    auto* graphics = runtime.GetService<Engine::Graphics>();
    // Room for twice the horde in each of its kinds' batches, as the scenario gives the world
    // and the scene: the kinds' shares wander as kills are replaced, and a batch that passed its
    // last high mark would grow in a measured frame.
    if (graphics)
        graphics->World().ReserveBatchRoom(2 * static_cast<std::size_t>(std::max(settings.Enemies, 0)));
    constexpr double Step = 1.0 / 60.0;
    int warmUp = 0;
    for (int quiet = 0; warmUp < MaximumWarmUpFrames && !stopped(); ++warmUp) {
        if (warmUp >= MinimumWarmUpFrames && (quiet >= QuietFrames || AllocationCount() < 0))
            break;
        const std::int64_t before = AllocationCount();
        runtime.Frame(Step);
        quiet = AllocationCount() == before ? quiet + 1 : 0;
    }
    runtime.SetMeasureFrames(true);
    if (startup)
        startup->MeasureLists = true;
    std::vector<double> total;
    // A long run grows the list as it goes rather than asking for all of it up front.
    total.reserve(static_cast<std::size_t>(std::clamp<std::int64_t>(frames, 0, 1 << 20)));
    double physics = 0.0, crowd = 0.0, update = 0.0, late = 0.0, other = 0.0;
    // The most any measured frame drew: the last frame alone depends on whether an effect
    // happened to be playing in it.
    unsigned drawCalls = 0;
    if (measure.TraceAllocations)
        TraceAllocations(true);
    const std::int64_t allocationsBefore = AllocationCount();
    std::int64_t measured = 0;
    for (; measured < frames && !stopped(); ++measured) {
        runtime.Frame(Step);
        const Engine::FrameTimings& t = runtime.LastFrameTimings();
        const double updateList = startup ? startup->LastUpdateListSeconds() : 0.0;
        const double lateList = startup ? startup->LastLateListSeconds() : 0.0;
        total.push_back(t.Total);
        physics += t.Physics;
        crowd += runtime.GetPhysics().World().LastCrowdSeconds();
        update += updateList;
        late += lateList;
        other += t.Total - t.Physics - updateList - lateList;
        if (graphics)
            drawCalls = std::max(drawCalls, graphics->GetRenderer().LastFrame().DrawCalls);
    }
    const std::int64_t allocations = allocationsBefore < 0 ? -1 : AllocationCount() - allocationsBefore;
    TraceAllocations(false);
    frames = measured;
    const double count = static_cast<double>(std::max<std::int64_t>(frames, 1));
    std::printf("%s\n",
                fmt::format("{{\"enemies\":{},\"projectiles\":{},\"gems\":{},\"frames\":{},\"warm_up_frames\":{},"
                            "\"ms_per_frame\":{{\"median\":{:.3f},\"p99\":{:.3f}}},"
                            "\"ms_physics\":{:.3f},\"ms_crowd\":{:.3f},\"ms_update_list\":{:.3f},\"ms_late_list\":{:.3f},"
                            "\"ms_other\":{:.3f},\"allocations\":{},\"allocations_per_frame\":{:.2f},\"draw_calls\":{},"
                            "\"rss_bytes\":{}}}",
                            settings.Enemies, settings.Projectiles, settings.Gems, frames, warmUp, Percentile(total, 0.5) * 1e3,
                            Percentile(total, 0.99) * 1e3, physics / count * 1e3, crowd / count * 1e3,
                            update / count * 1e3, late / count * 1e3, other / count * 1e3, allocations,
                            allocations < 0 ? -1.0 : static_cast<double>(allocations) / count, drawCalls,
                            ResidentBytes())
                    .c_str());
    std::fflush(stdout);
    return 0;
}

} // namespace Vostremar::App
