#pragma once

#include "engine/ecs/Filter.h"
#include "engine/ecs/Pool.h"

#include <cstddef>
#include <tuple>
#include <utility>

namespace Zelvorin::Vostremar {

// Warms the cache for a filter walk: asks for the components, in the given pools, of the
// entity a few places ahead of the one being worked on. A pool reaches an entity's item
// through the entity's slot, so a walk in filter order touches the items in no particular
// order, and a horde's walk would otherwise wait on memory for every enemy. Only a hint: what
// the walk reads and writes is the same with or without it.
//
//   const auto walk = filter.Each();
//   CacheAhead ahead(walk, poses, enemies);
//   for (Entity entity : walk) {
//       ahead.Step();
//       ...
//   }
template <class... Components>
class CacheAhead {
public:
    // Entities ahead: enough to hide the memory's delay behind the work on the ones between.
    static constexpr int Distance = 6;

    explicit CacheAhead(const Engine::Ecs::Filter::Walk& walk, Engine::Ecs::Pool<Components>&... pools)
        : _at(walk.begin()), _end(walk.end()), _pools(pools...)
    {
        for (int i = 0; i < Distance; ++i)
            Step();
    }

    // Once per entity of the walk: warms the one Distance places further on.
    //
    // Everything here is forced inline: a function that only prefetches looks free of effects
    // to the optimiser, which then drops the calls to it, prefetches and all.
    [[gnu::always_inline]] void Step()
    {
        if (!(_at != _end))
            return;
        WarmAll(*_at, std::index_sequence_for<Components...> {});
        ++_at;
    }

private:
    template <std::size_t... I>
    [[gnu::always_inline]] void WarmAll(Engine::Ecs::Entity entity, std::index_sequence<I...>)
    {
        (Warm(std::get<I>(_pools), entity), ...);
    }

    template <class T>
    [[gnu::always_inline]] static void Warm(Engine::Ecs::Pool<T>& pool, Engine::Ecs::Entity entity)
    {
        if (const T* item = pool.TryGet(entity)) {
            __builtin_prefetch(item);
            // An item may straddle two cache lines.
            __builtin_prefetch(reinterpret_cast<const char*>(item) + sizeof(T) - 1);
        }
    }

    Engine::Ecs::Filter::Iterator _at;
    Engine::Ecs::Filter::Iterator _end;
    std::tuple<Engine::Ecs::Pool<Components>&...> _pools;
};

} // namespace Zelvorin::Vostremar
