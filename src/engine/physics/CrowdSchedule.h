#pragma once

// Private to the physics module: the order in which the crowd's relaxation visits its pairs.
//
// A Gauss-Seidel pass over the pairs in the order they were collected is one long chain: the
// next pair nearly always shares a member with the one before and waits for its square root and
// divisions. Two pairs that share no member give the same positions, bit for bit, in either
// order. So the pairs are sorted into waves: a pair goes into the wave after the latest wave of
// either of its members. The pairs of one wave share no member, and every member still meets its
// own pairs in the order they were collected, so a pass in wave order ends exactly where a pass
// in collected order would, while the processor works on many pairs at once.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

class CrowdSchedule {
public:
    using Pair = std::array<std::uint32_t, 2>;

    // Sorts pairs of entries (each below entryCount) into waves; the previous order is gone.
    // Within a wave the pairs keep their collected order. Reuses its buffers: no allocation
    // once they have grown to the crowd's size.
    void Build(std::span<const Pair> pairs, std::size_t entryCount);

    // Every pair of the last Build, wave after wave.
    [[nodiscard]] const std::vector<Pair>& Ordered() const { return _ordered; }
    // Where each wave begins in Ordered, and one past the last wave's end (so WaveCount + 1 values).
    [[nodiscard]] const std::vector<std::uint32_t>& WaveStarts() const { return _waveStarts; }
    [[nodiscard]] std::size_t WaveCount() const { return _waveStarts.empty() ? 0 : _waveStarts.size() - 1; }

private:
    // Gives every pair its wave, in collected order: visit(pair, wave), waves counted from 0.
    // The same pairs give the same waves every time, so the waves need not be kept.
    template <class Visit>
    void ForEachWave(std::span<const Pair> pairs, std::size_t entryCount, Visit&& visit);

    // The latest wave of each entry, counted from 1 (0: in none yet).
    std::vector<std::uint32_t> _latestWave;
    std::vector<std::uint32_t> _waveStarts;
    std::vector<Pair> _ordered;
};

} // namespace Engine
