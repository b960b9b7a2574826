// What a frame pays to report a score or an achievement: the worker does the SQLite work, so
// the main thread's cost is queueing the request and, later, running its reply in Poll.
#include "engine/gameservices/GameServices.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::filesystem::path ScratchDatabase()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vostremar-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        std::abort();
    return std::filesystem::path(pattern) / "services.sqlite";
}

void ReportOnTheMainThread(benchmark::State& state)
{
    const auto file = ScratchDatabase();
    {
        Engine::GameServices services(file);
        services.StartCore();
        services.WaitForIdle();
        services.Poll();
        std::int64_t score = 0;
        int replies = 0;
        for (auto _ : state) {
            services.ReportScore("leaderboard_session_kills", ++score, [&](bool ok) { replies += ok ? 1 : 0; });
            services.ReportProgress("achievement_kill_100_enemies", static_cast<double>(score % 150));
            services.Poll();
            if (score % 512 == 0) {
                // Keep the queue short so the figure is the frame's cost, not a backlog's.
                state.PauseTiming();
                services.WaitForIdle();
                state.ResumeTiming();
            }
        }
        services.WaitForIdle();
        services.Poll();
        benchmark::DoNotOptimize(replies);
    }
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(ReportOnTheMainThread);

// The worker's throughput: how many reports per second the database absorbs.
void WorkerThroughput(benchmark::State& state)
{
    const auto file = ScratchDatabase();
    {
        Engine::GameServices services(file);
        std::int64_t score = 0;
        for (auto _ : state) {
            for (int i = 0; i < 100; ++i)
                services.ReportScore("leaderboard_session_kills", ++score);
            services.WaitForIdle();
            services.Poll();
        }
        state.SetItemsProcessed(state.iterations() * 100);
    }
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(WorkerThroughput)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
