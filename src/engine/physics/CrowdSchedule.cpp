// A counting sort of the pairs by wave: one pass finds every pair's wave and counts the waves'
// sizes, a second finds the same waves again and places the pairs. Working the waves out twice
// costs less than it saves: a wave kept per pair would be 4 more bytes for each of the tens of
// thousands of pairs of a large jam. The waves are as many as the longest chain of pairs that
// follow each other through shared members, a few dozen in a jam of thousands.

#include "engine/physics/CrowdSchedule.h"

#include <algorithm>

namespace Engine {

template <class Visit>
void CrowdSchedule::ForEachWave(std::span<const Pair> pairs, std::size_t entryCount, Visit&& visit)
{
    _latestWave.assign(entryCount, 0);
    std::uint32_t* const latest = _latestWave.data();
    for (const Pair& pair : pairs) {
        const auto [a, b] = pair;
        const std::uint32_t wave = std::max(latest[a], latest[b]);
        latest[a] = latest[b] = wave + 1;
        visit(pair, wave);
    }
}

void CrowdSchedule::Build(std::span<const Pair> pairs, std::size_t entryCount)
{
    // There are never more waves than pairs: room for that many, grown by doubling, means a
    // sub-step allocates only when the crowd has more pairs than ever before. The room that no
    // wave reaches is never written, so it costs address space, not memory.
    const std::size_t room = std::max(entryCount, pairs.size() + 1);
    for (auto* buffer : {&_latestWave, &_waveStarts})
        if (buffer->capacity() < room)
            buffer->reserve(2 * room);
    _waveStarts.clear();
    // _waveStarts[w + 1] counts the pairs of wave w until the prefix sum below.
    _waveStarts.push_back(0);
    ForEachWave(pairs, entryCount, [&](const Pair&, std::uint32_t wave) {
        if (wave + 1 >= _waveStarts.size())
            _waveStarts.push_back(0);
        ++_waveStarts[wave + 1];
    });
    const std::size_t waves = _waveStarts.size() - 1;
    for (std::size_t w = 1; w <= waves; ++w)
        _waveStarts[w] += _waveStarts[w - 1];

    // _waveStarts[w] serves as wave w's fill cursor, and ends at the start of wave w + 1.
    _ordered.resize(pairs.size());
    Pair* const ordered = _ordered.data();
    std::uint32_t* const cursors = _waveStarts.data();
    ForEachWave(pairs, entryCount, [&](const Pair& pair, std::uint32_t wave) { ordered[cursors[wave]++] = pair; });
    // Every start moved up to the next one's: shift them back down.
    for (std::size_t w = waves; w > 0; --w)
        _waveStarts[w] = _waveStarts[w - 1];
    _waveStarts[0] = 0;
}

} // namespace Engine
