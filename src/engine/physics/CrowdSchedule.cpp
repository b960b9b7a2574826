// A counting sort of the pairs by wave: one pass finds every pair's wave and counts the waves'
// sizes, a second places the pairs. The waves are as many as the longest chain of pairs that
// follow each other through shared members, a few dozen in a jam of thousands.

#include "engine/physics/CrowdSchedule.h"

#include <algorithm>

namespace Engine {

void CrowdSchedule::Build(std::span<const Pair> pairs, std::size_t entryCount)
{
    // There are never more waves than pairs: room for that many, grown by doubling, means a
    // sub-step allocates only when the crowd has more pairs than ever before.
    const std::size_t room = std::max(entryCount, pairs.size() + 1);
    for (auto* buffer : {&_latestWave, &_waveStarts})
        if (buffer->capacity() < room)
            buffer->reserve(2 * room);
    _latestWave.assign(entryCount, 0);
    _waveOf.resize(pairs.size());
    _waveStarts.clear();
    // _waveStarts[w + 1] counts the pairs of wave w until the prefix sum below.
    _waveStarts.push_back(0);
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        const auto [a, b] = pairs[p];
        const std::uint32_t wave = std::max(_latestWave[a], _latestWave[b]);
        _latestWave[a] = _latestWave[b] = wave + 1;
        _waveOf[p] = wave;
        if (wave + 1 >= _waveStarts.size())
            _waveStarts.push_back(0);
        ++_waveStarts[wave + 1];
    }
    for (std::size_t w = 1; w < _waveStarts.size(); ++w)
        _waveStarts[w] += _waveStarts[w - 1];

    // _latestWave is free now and serves as each wave's fill cursor.
    _latestWave.assign(_waveStarts.begin(), _waveStarts.end() - 1);
    _ordered.resize(pairs.size());
    for (std::size_t p = 0; p < pairs.size(); ++p)
        _ordered[_latestWave[_waveOf[p]]++] = pairs[p];
}

} // namespace Engine
