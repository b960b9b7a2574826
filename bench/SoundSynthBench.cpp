// Start-up cost of making the game's sounds in code: all effects, and one music track.
#include "engine/audio/SoundSynth.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SynthesizeAllEffects(benchmark::State& state)
{
    for (auto _ : state) {
        for (int kind = 0; kind < static_cast<int>(Engine::SoundEffect::Count); ++kind)
            benchmark::DoNotOptimize(Engine::SynthesizeSound(static_cast<Engine::SoundEffect>(kind)));
    }
}
BENCHMARK(BM_SynthesizeAllEffects)->Unit(benchmark::kMillisecond);

void BM_SynthesizeMusicTrack(benchmark::State& state)
{
    const auto track = static_cast<Engine::MusicTrack>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::SynthesizeMusic(track));
}
BENCHMARK(BM_SynthesizeMusicTrack)->DenseRange(0, static_cast<int>(Engine::MusicTrack::Count) - 1)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
