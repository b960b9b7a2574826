#pragma once

#include "engine/scene/Random.h"

#include <span>
#include <utility>
#include <vector>

namespace Zelvorin {

// In-place shuffles drawn from the game's one random source, so a seeded run repeats.
struct ArrayEx {
    // Fisher-Yates: element i swaps with a uniform pick from [i, n); every order equally likely.
    template <class T>
    static std::span<T> Shuffle(std::span<T> items, Engine::Random& random = Engine::Random::Game())
    {
        const int count = static_cast<int>(items.size());
        for (int i = 0; i < count; ++i) {
            const int j = random.Range(i, count);
            std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(j)]);
        }
        return items;
    }
    // The same vector, shuffled.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& items, Engine::Random& random = Engine::Random::Game())
    {
        Shuffle(std::span<T>(items), random);
        return items;
    }
};

} // namespace Zelvorin
