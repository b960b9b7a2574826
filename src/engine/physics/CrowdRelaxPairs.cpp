// One relaxation pass over the crowd's pairs, wave by wave (CrowdSchedule.h).
//
// The pairs of a wave share no member, so four of them at a time are worked out side by side in
// SSE lanes: the same additions, products, square roots and divisions, in the same order, as one
// pair alone, and IEEE arithmetic rounds a lane exactly as it rounds a single float. So the lanes
// give the very positions the pair-by-pair loop gives, bit for bit, without its branches: in a
// jam about half the pairs touch and half do not, which no branch predictor can foresee. A pair
// that does not touch keeps its positions through a mask, not through an added zero. The rare
// group with two members at the very same point, and the end of each wave, go pair by pair.

#include "engine/physics/CrowdRelaxPairs.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine {

namespace {

// Below this squared distance two centres count as one point.
constexpr float SamePointSquared = 1e-12f;

// A direction for two members at the very same point, fixed by who they are.
glm::vec2 TieBreak(std::uint32_t a, std::uint32_t b)
{
    const float angle = static_cast<float>((a * 2654435761u) ^ b) * (6.2831853f / 4294967296.0f);
    return {std::cos(angle), std::sin(angle)};
}

void Separate(CrowdGrid::Entry& a, CrowdGrid::Entry& b)
{
    const float weight = a.InverseMass + b.InverseMass;
    const glm::vec2 offset = b.Position - a.Position;
    const float reach = a.Radius + b.Radius;
    const float squared = glm::dot(offset, offset);
    if (squared >= reach * reach)
        return;
    float distance = 0.0f;
    glm::vec2 normal;
    if (squared > SamePointSquared) {
        distance = std::sqrt(squared);
        normal = offset / distance;
    } else {
        normal = TieBreak(a.Member, b.Member);
    }
    const float push = (reach - distance) / weight;
    a.Position -= normal * (push * a.InverseMass);
    b.Position += normal * (push * b.InverseMass);
}

#if defined(__SSE2__)

static_assert(offsetof(CrowdGrid::Entry, Position) == 0 && offsetof(CrowdGrid::Entry, Radius) == 8
                  && offsetof(CrowdGrid::Entry, InverseMass) == 12,
              "one 16-byte load reads an entry's position, radius and inverse mass");

// Four entries' (x, y, radius, inverse mass), one quantity to a register.
struct Lanes {
    __m128 X, Y, Radius, InverseMass;
};

Lanes Gather(const CrowdGrid::Entry* entries, std::uint32_t e0, std::uint32_t e1, std::uint32_t e2, std::uint32_t e3)
{
    Lanes lanes{_mm_loadu_ps(&entries[e0].Position.x), _mm_loadu_ps(&entries[e1].Position.x),
                _mm_loadu_ps(&entries[e2].Position.x), _mm_loadu_ps(&entries[e3].Position.x)};
    _MM_TRANSPOSE4_PS(lanes.X, lanes.Y, lanes.Radius, lanes.InverseMass);
    return lanes;
}

void ScatterPositions(CrowdGrid::Entry* entries, const std::uint32_t (&e)[4], __m128 x, __m128 y)
{
    const __m128 low = _mm_unpacklo_ps(x, y);
    const __m128 high = _mm_unpackhi_ps(x, y);
    _mm_storel_pi(reinterpret_cast<__m64*>(&entries[e[0]].Position.x), low);
    _mm_storeh_pi(reinterpret_cast<__m64*>(&entries[e[1]].Position.x), low);
    _mm_storel_pi(reinterpret_cast<__m64*>(&entries[e[2]].Position.x), high);
    _mm_storeh_pi(reinterpret_cast<__m64*>(&entries[e[3]].Position.x), high);
}

__m128 Select(__m128 mask, __m128 chosen, __m128 otherwise)
{
    return _mm_or_ps(_mm_and_ps(mask, chosen), _mm_andnot_ps(mask, otherwise));
}

// Separates four pairs that share no member, as Separate would one after the other.
void SeparateFour(CrowdGrid::Entry* entries, const CrowdSchedule::Pair* pairs)
{
    const std::uint32_t first[4] = {pairs[0][0], pairs[1][0], pairs[2][0], pairs[3][0]};
    const std::uint32_t second[4] = {pairs[0][1], pairs[1][1], pairs[2][1], pairs[3][1]};
    const Lanes a = Gather(entries, first[0], first[1], first[2], first[3]);
    const Lanes b = Gather(entries, second[0], second[1], second[2], second[3]);
    const __m128 weight = _mm_add_ps(a.InverseMass, b.InverseMass);
    const __m128 offsetX = _mm_sub_ps(b.X, a.X);
    const __m128 offsetY = _mm_sub_ps(b.Y, a.Y);
    const __m128 reach = _mm_add_ps(a.Radius, b.Radius);
    const __m128 squared = _mm_add_ps(_mm_mul_ps(offsetX, offsetX), _mm_mul_ps(offsetY, offsetY));
    const __m128 touching = _mm_cmplt_ps(squared, _mm_mul_ps(reach, reach));
    if (_mm_movemask_ps(_mm_and_ps(touching, _mm_cmple_ps(squared, _mm_set1_ps(SamePointSquared)))) != 0) {
        for (int k = 0; k < 4; ++k)
            Separate(entries[first[k]], entries[second[k]]);
        return;
    }
    const __m128 distance = _mm_sqrt_ps(squared);
    const __m128 normalX = _mm_div_ps(offsetX, distance);
    const __m128 normalY = _mm_div_ps(offsetY, distance);
    const __m128 push = _mm_div_ps(_mm_sub_ps(reach, distance), weight);
    const __m128 pushA = _mm_mul_ps(push, a.InverseMass);
    const __m128 pushB = _mm_mul_ps(push, b.InverseMass);
    ScatterPositions(entries, first, Select(touching, _mm_sub_ps(a.X, _mm_mul_ps(normalX, pushA)), a.X),
                     Select(touching, _mm_sub_ps(a.Y, _mm_mul_ps(normalY, pushA)), a.Y));
    ScatterPositions(entries, second, Select(touching, _mm_add_ps(b.X, _mm_mul_ps(normalX, pushB)), b.X),
                     Select(touching, _mm_add_ps(b.Y, _mm_mul_ps(normalY, pushB)), b.Y));
}

#endif

} // namespace

void RelaxPairsInOrder(std::vector<CrowdGrid::Entry>& entries, const std::vector<CrowdSchedule::Pair>& pairs)
{
    for (const auto& [i, j] : pairs)
        Separate(entries[i], entries[j]);
}

void RelaxPairsInWaves(std::vector<CrowdGrid::Entry>& entries, const CrowdSchedule& schedule)
{
    // A local: a store to an entry may alias anything, so the compiler would read the vector's
    // data again after every one.
    CrowdGrid::Entry* const data = entries.data();
    for (std::size_t w = 0; w < schedule.WaveCount(); ++w) {
        schedule.ForEachRun(w, [data](const CrowdSchedule::Pair* pairs, std::uint32_t count) {
            std::uint32_t p = 0;
#if defined(__SSE2__)
            for (; p + 4 <= count; p += 4)
                SeparateFour(data, pairs + p);
#endif
            for (; p < count; ++p)
                Separate(data[pairs[p][0]], data[pairs[p][1]]);
        });
    }
}

} // namespace Engine
