// Filter walk against a plain loop over the same structs, entity churn, and component
// add/remove. The walk's cost depends on whether the pools are in the same entity order as the
// filter: the "Shuffled" case fills one pool in another order to show the worst case.
#include "engine/ecs/World.h"

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

namespace {

std::atomic<long> g_allocations {0};

struct Position {
    float X = 0, Y = 0, Z = 0;
};
struct Velocity {
    float X = 1, Y = 0, Z = 1;
};
struct Both {
    Position P;
    Velocity V;
};

constexpr float Dt = 1.0f / 60.0f;

void PlainLoop(benchmark::State& state)
{
    std::vector<Both> items(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        for (Both& item : items) {
            item.P.X += item.V.X * Dt;
            item.P.Z += item.V.Z * Dt;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void FillWorld(Engine::Ecs::World& world, std::int64_t count, bool shuffled)
{
    std::vector<Engine::Ecs::Entity> entities(static_cast<std::size_t>(count));
    for (auto& e : entities) {
        e = world.NewEntity();
        world.GetPool<Position>().Replace(e, {});
    }
    if (shuffled)
        std::shuffle(entities.begin(), entities.end(), std::mt19937(7));
    for (auto e : entities)
        world.GetPool<Velocity>().Replace(e, {});
}

void FilterWalk(benchmark::State& state, bool shuffled)
{
    Engine::Ecs::World world;
    FillWorld(world, state.range(0), shuffled);
    auto& filter = world.GetFilter(Engine::Ecs::Inc<Position, Velocity> {});
    auto& positions = world.GetPool<Position>();
    auto& velocities = world.GetPool<Velocity>();
    const long before = g_allocations.load();
    for (auto _ : state) {
        for (Engine::Ecs::Entity e : filter.Each()) {
            Position& p = positions.Get(e);
            const Velocity& v = velocities.Get(e);
            p.X += v.X * Dt;
            p.Z += v.Z * Dt;
        }
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_walk"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The walk and the plain loop side by side in one run, pass for pass, so their ratio is free
// of the machine's mood. Same entity order in both pools.
void WalkAgainstPlainLoop(benchmark::State& state)
{
    const auto count = state.range(0);
    std::vector<Both> items(static_cast<std::size_t>(count));
    Engine::Ecs::World world;
    FillWorld(world, count, false);
    auto& filter = world.GetFilter(Engine::Ecs::Inc<Position, Velocity> {});
    auto& positions = world.GetPool<Position>();
    auto& velocities = world.GetPool<Velocity>();
    using Clock = std::chrono::steady_clock;
    double plain = 0.0;
    double walk = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (Both& item : items) {
            item.P.X += item.V.X * Dt;
            item.P.Z += item.V.Z * Dt;
        }
        benchmark::ClobberMemory();
        const auto middle = Clock::now();
        for (Engine::Ecs::Entity e : filter.Each()) {
            Position& p = positions.Get(e);
            const Velocity& v = velocities.Get(e);
            p.X += v.X * Dt;
            p.Z += v.Z * Dt;
        }
        benchmark::ClobberMemory();
        const auto end = Clock::now();
        plain += std::chrono::duration<double>(middle - start).count();
        walk += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(std::chrono::duration<double>(end - middle).count());
    }
    state.counters["plain_loop_us"] = 1e6 * plain / static_cast<double>(state.iterations());
    state.counters["ratio"] = plain > 0.0 ? walk / plain : 0.0;
}

void FilterWalkSameOrder(benchmark::State& state) { FilterWalk(state, false); }
void FilterWalkShuffled(benchmark::State& state) { FilterWalk(state, true); }

void CreateDestroyEntities(benchmark::State& state)
{
    Engine::Ecs::World world;
    auto& filter = world.GetFilter(Engine::Ecs::Inc<Position, Velocity> {});
    std::vector<Engine::Ecs::Entity> entities(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        for (auto& e : entities) {
            e = world.NewEntity();
            world.GetPool<Position>().Replace(e, {});
            world.GetPool<Velocity>().Replace(e, {});
        }
        for (auto e : entities)
            world.DelEntity(e);
    }
    benchmark::DoNotOptimize(filter.Count());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void AddRemoveComponent(benchmark::State& state)
{
    Engine::Ecs::World world;
    FillWorld(world, state.range(0), false);
    auto& filter = world.GetFilter(Engine::Ecs::Inc<Position, Velocity> {});
    auto& velocities = world.GetPool<Velocity>();
    for (auto _ : state) {
        for (Engine::Ecs::Entity e = 0; e < state.range(0); ++e)
            velocities.Del(e);
        for (Engine::Ecs::Entity e = 0; e < state.range(0); ++e)
            velocities.Replace(e, {});
    }
    benchmark::DoNotOptimize(filter.Count());
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}

// A world shaped like the game's: some fifty component types and sixty filters, most of them
// on types an entity of the churn never has. Each entity is made with five components (a gem's
// share) and destroyed again, so the cost is the world's bookkeeping of additions, filter
// matches and whole-entity deletion, not the components' own.
template <int N>
struct Kind {
    float Value = 0.0f;
};

template <int... N>
void MakePools(Engine::Ecs::World& world, std::integer_sequence<int, N...>)
{
    ((void)world.GetPool<Kind<N>>(), ...);
}

template <int I, int J, int K>
void MakeFilter(Engine::Ecs::World& world)
{
    (void)world.GetFilter(Engine::Ecs::Inc<Kind<I>, Kind<J>> {}, Engine::Ecs::Exc<Kind<K>> {});
}

template <int... N>
void MakeFilters(Engine::Ecs::World& world, std::integer_sequence<int, N...>)
{
    // Sixty filters over the fifty types, a few of them on the churn's own types.
    (MakeFilter<N % 50, (N * 7 + 3) % 50, (N * 13 + 5) % 50>(world), ...);
}

void GameShapedChurn(benchmark::State& state)
{
    Engine::Ecs::World world;
    MakePools(world, std::make_integer_sequence<int, 50> {});
    MakeFilters(world, std::make_integer_sequence<int, 60> {});
    auto& gems = world.GetFilter(Engine::Ecs::Inc<Kind<0>, Kind<1>, Kind<2>> {}, Engine::Ecs::Exc<Kind<40>> {});
    const auto count = static_cast<std::size_t>(state.range(0));
    world.Reserve(2 * count);
    std::vector<Engine::Ecs::Entity> entities(count);
    for (auto _ : state) {
        for (auto& e : entities) {
            e = world.NewEntity();
            world.GetPool<Kind<0>>().Replace(e, {});
            world.GetPool<Kind<1>>().Replace(e, {});
            world.GetPool<Kind<2>>().Replace(e, {});
            world.GetPool<Kind<3>>().Replace(e, {});
            world.GetPool<Kind<4>>().Replace(e, {});
        }
        benchmark::DoNotOptimize(gems.Count());
        for (auto e : entities)
            world.DelEntity(e);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(PlainLoop)->Arg(100'000)->Arg(1'000'000);
BENCHMARK(FilterWalkSameOrder)->Arg(100'000)->Arg(1'000'000);
BENCHMARK(FilterWalkShuffled)->Arg(100'000)->Arg(1'000'000);
BENCHMARK(WalkAgainstPlainLoop)->Arg(100'000)->Arg(1'000'000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(CreateDestroyEntities)->Arg(100'000);
BENCHMARK(AddRemoveComponent)->Arg(100'000);
BENCHMARK(GameShapedChurn)->Arg(20'000);

} // namespace

void* operator new(std::size_t size)
{
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); } // NOLINT
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

BENCHMARK_MAIN();
