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

// The waves are filled as the pairs come, each in a chain of fixed blocks, so the pairs are
// kept once, in wave order, and the collection needs room only for the pairs it has not handed
// on yet: a large jam has tens of thousands of pairs.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Engine {

class CrowdSchedule {
public:
    using Pair = std::array<std::uint32_t, 2>;
    // A wave's pairs lie in blocks of this many (a multiple of four, for the relaxation's lanes).
    static constexpr std::uint32_t BlockPairs = 128;

    // Starts a schedule for pairs of entries below entryCount; the previous one is gone.
    void Begin(std::size_t entryCount);
    // Sorts pairs into waves after the pairs added before them, as if all had come at once.
    // Within a wave the pairs keep their collected order. Reuses its buffers: no allocation
    // once they have grown to the crowd's size.
    void Add(std::span<const Pair> pairs);
    // Begin and Add in one.
    void Build(std::span<const Pair> pairs, std::size_t entryCount)
    {
        Begin(entryCount);
        Add(pairs);
    }

    [[nodiscard]] std::size_t WaveCount() const { return _waves.size(); }
    // Calls visit(pairs, count) for each run of wave's pairs, in their order.
    template <class Visit>
    void ForEachRun(std::size_t wave, Visit&& visit) const;

private:
    // A wave's chain of blocks (16 bytes): the first and last, and where in _blocks its next
    // pair goes and its last block ends.
    struct Wave {
        std::uint32_t First = 0;
        std::uint32_t Last = 0;
        std::uint32_t Cursor = 0;
        std::uint32_t End = 0;
    };
    // Starts a block at the end of wave's chain (a new chain for a new wave).
    void StartBlock(Wave& wave, bool chained);

    // The latest wave of each entry, counted from 1 (0: in none yet).
    std::vector<std::uint32_t> _latestWave;
    std::vector<Wave> _waves;
    // BlockPairs pairs for every block, never filled in advance, and each block's successor in
    // its wave's chain.
    std::unique_ptr<Pair[]> _blocks;
    std::vector<std::uint32_t> _nextBlock;
    std::uint32_t _blockCount = 0;
};

template <class Visit>
void CrowdSchedule::ForEachRun(std::size_t wave, Visit&& visit) const
{
    const Wave& chain = _waves[wave];
    const Pair* const blocks = _blocks.get();
    // One call of visit, so that it is inlined once.
    for (std::uint32_t block = chain.First;; block = _nextBlock[block]) {
        const std::size_t begin = std::size_t{block} * BlockPairs;
        const bool last = block == chain.Last;
        visit(blocks + begin, last ? static_cast<std::uint32_t>(chain.Cursor - begin) : BlockPairs);
        if (last)
            return;
    }
}

} // namespace Engine
