// The waves are found in one pass over the pairs as they come: a pair's wave is one past the
// latest of its members', and it goes at the end of that wave's chain of blocks. The waves are
// as many as the longest chain of pairs that follow each other through shared members, a few
// dozen in a jam of thousands, so the last blocks of the waves, part-filled, are few.

#include "engine/physics/CrowdSchedule.h"

#include <algorithm>

namespace Engine {

void CrowdSchedule::Begin(std::size_t entryCount)
{
    _latestWave.assign(entryCount, 0);
    _waves.clear();
    _blockCount = 0;
}

void CrowdSchedule::StartBlock(Wave& wave, bool chained)
{
    if (_blockCount == _nextBlock.size()) {
        // Grown by doubling: a sub-step allocates only when the crowd has more pairs than ever.
        const std::size_t room = std::max<std::size_t>(16, 2 * _nextBlock.size());
        auto grown = std::make_unique_for_overwrite<Pair[]>(room * BlockPairs);
        std::copy_n(_blocks.get(), std::size_t{_blockCount} * BlockPairs, grown.get());
        _blocks = std::move(grown);
        _nextBlock.resize(room);
    }
    const std::uint32_t block = _blockCount++;
    if (chained)
        _nextBlock[wave.Last] = block;
    else
        wave.First = block;
    wave.Last = block;
    wave.Cursor = block * BlockPairs;
    wave.End = wave.Cursor + BlockPairs;
}

void CrowdSchedule::Add(std::span<const Pair> pairs)
{
    // Locals, refreshed only when a block starts: a pair's store could otherwise be taken to
    // change the vectors' own pointers.
    std::uint32_t* const latest = _latestWave.data();
    Wave* waves = _waves.data();
    std::size_t waveCount = _waves.size();
    Pair* blocks = _blocks.get();
    for (const Pair& pair : pairs) {
        const auto [a, b] = pair;
        const std::uint32_t wave = std::max(latest[a], latest[b]);
        latest[a] = latest[b] = wave + 1;
        if (wave == waveCount) {
            StartBlock(_waves.emplace_back(), false);
            waves = _waves.data();
            waveCount = _waves.size();
            blocks = _blocks.get();
        }
        Wave& chain = waves[wave];
        if (chain.Cursor == chain.End) {
            StartBlock(chain, true);
            blocks = _blocks.get();
        }
        blocks[chain.Cursor++] = pair;
    }
}

} // namespace Engine
