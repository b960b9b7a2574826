/*
 * Generates the game's random numbers from 128 bits of state. Seed spreads one 64-bit number over
 * the four words, NextUInt advances them, and the other draws are conversions of its output.
 * Adding, removing or reordering draws shifts the results of those that follow.
 */
#include "engine/scene/Random.h"

namespace Engine {

namespace {
// k must be 1 to 31, because shifting a 32-bit value by 32 is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint64_t SplitMix(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
} // namespace

Random& Random::Game()
{
    static Random shared;
    return shared;
}

void Random::Seed(std::uint64_t seed)
{
    std::uint64_t state = seed;
    const std::uint64_t a = SplitMix(state);
    const std::uint64_t b = SplitMix(state);
    _state[0] = static_cast<std::uint32_t>(a);
    _state[1] = static_cast<std::uint32_t>(a >> 32);
    _state[2] = static_cast<std::uint32_t>(b);
    _state[3] = static_cast<std::uint32_t>(b >> 32);
    // An all-zero state would stay zero for good, since the update only shifts, rotates and xors.
    if ((_state[0] | _state[1] | _state[2] | _state[3]) == 0)
        _state[0] = 1;
}

std::uint32_t Random::NextUInt()
{
    const std::uint32_t result = Rotl(_state[1] * 5, 7) * 9;
    // Taken before _state[1] changes below; the order of these updates defines the sequence.
    const std::uint32_t t = _state[1] << 9;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotl(_state[3], 11);
    return result;
}

float Random::Value()
{
    // 24 random bits over 2^24 - 1 reach both 0 and 1 exactly.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max)
{
    if (max <= min)
        return min;
    // Widened before subtracting, because the distance between two ints can exceed the int range.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Scales the draw by multiply and shift: for Range(0, 10), a draw of 2^31 gives 10 * 2^31 /
    // 2^32 = 5.
    return static_cast<int>(min + static_cast<std::int64_t>((static_cast<std::uint64_t>(NextUInt()) * span) >> 32));
}

glm::vec2 Random::InsideUnitCircle()
{
    // Draws points in the square until one lies in the circle, so the number of draws used varies.
    for (;;) {
        const glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f)
            return p;
    }
}

} // namespace Engine
