#pragma once

#include <glm/glm.hpp>

#include <cstdint>

namespace Engine {

// The one random source of the game. Every random draw of game logic goes through Game(), so
// a seed makes a run repeatable. Own generator (xoshiro128**) and own conversions, so the same
// seed gives the same numbers with any standard library.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);

    // The shared source used by game logic.
    [[nodiscard]] static Random& Game();

    // A float in [0, 1].
    [[nodiscard]] float Value();
    // A float in [min, max], both bounds included (min and max may come in either order).
    [[nodiscard]] float Range(float min, float max);
    // An integer in [min, max); min when max <= min.
    [[nodiscard]] int Range(int min, int max);
    // A point inside the unit circle (x, y).
    [[nodiscard]] glm::vec2 InsideUnitCircle();
    [[nodiscard]] std::uint32_t NextUInt();

private:
    std::uint32_t _state[4] {};
};

} // namespace Engine
