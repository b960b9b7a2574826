// A counting sort by hash bucket, then a short insertion sort inside each bucket by cell, so
// the entries of one cell are contiguous and the whole order depends only on the entries and
// the order they were added in. The table has at least twice as many buckets as entries, so a
// bucket rarely holds more than one cell.

#include "engine/physics/CrowdGrid.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Cells never shrink below this, whatever the radii (a grid of points would have no size).
constexpr float MinimumCellSize = 1e-3f;
// Cell coordinates are clamped to this, far beyond any playing field, so they never overflow.
constexpr float CoordinateLimit = static_cast<float>(1 << 28);

std::uint32_t BucketCountFor(std::size_t entries)
{
    std::uint32_t count = 16;
    while (count < 2 * entries)
        count *= 2;
    return count;
}

bool Before(const std::array<std::int32_t, 2>& a, const std::array<std::int32_t, 2>& b)
{
    return a[0] < b[0] || (a[0] == b[0] && a[1] < b[1]);
}

} // namespace

void CrowdGrid::Clear()
{
    _entries.clear();
    _cells.clear();
}

std::int32_t CrowdGrid::CoordinateOf(float value) const
{
    const float scaled = std::clamp(value * _inverseCellSize, -CoordinateLimit, CoordinateLimit);
    // std::floor without a call: within the limit every float truncates to an exact integer.
    const auto truncated = static_cast<std::int32_t>(scaled);
    return truncated - (static_cast<float>(truncated) > scaled ? 1 : 0);
}

std::uint32_t CrowdGrid::BucketOf(std::int32_t x, std::int32_t y) const
{
    const std::uint32_t hash = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    return (hash ^ (hash >> 16)) & _bucketMask;
}

void CrowdGrid::Finish()
{
    _cells.clear();
    // A cell holds at least one entry: room for one per entry means a horde that spreads out
    // over more cells than ever before grows nothing in a frame.
    _cells.reserve(_entries.size());
    if (_entries.empty()) {
        _bucketMask = 0;
        _bucketCells.assign(2, 0);
        _largestRadius = 0.0f;
        return;
    }
    _largestRadius = 0.0f;
    _lower = _upper = _entries.front().Position;
    for (const Entry& entry : _entries) {
        _largestRadius = std::max(_largestRadius, entry.Radius);
        _lower = glm::min(_lower, entry.Position);
        _upper = glm::max(_upper, entry.Position);
    }
    _cellSize = std::max(2.0f * _largestRadius, MinimumCellSize);
    _inverseCellSize = 1.0f / _cellSize;
    _bucketMask = BucketCountFor(_entries.size()) - 1;
    SortIntoBuckets();
    MakeCells();
}

void CrowdGrid::SortIntoBuckets()
{
    const std::size_t count = _entries.size();
    const std::uint32_t buckets = _bucketMask + 1;
    // One array serves as the buckets' sizes, then their starts, then their fill cursors (each
    // of which ends where the next bucket starts), until MakeCells makes it the cell list.
    _placeOf.resize(count);
    _coordinates.resize(count);
    _bucketCells.assign(buckets + 1, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec2 position = _entries[i].Position;
        _coordinates[i] = {CoordinateOf(position.x), CoordinateOf(position.y)};
        _placeOf[i] = BucketOf(_coordinates[i][0], _coordinates[i][1]);
        ++_bucketCells[_placeOf[i] + 1];
    }
    for (std::uint32_t b = 0; b < buckets; ++b)
        _bucketCells[b + 1] += _bucketCells[b];
    for (std::size_t i = 0; i < count; ++i)
        _placeOf[i] = _bucketCells[_placeOf[i]]++;

    // The entries and their coordinates move to their places where they are, each once, cycle
    // after cycle of the permutation: a sorted copy would need second arrays of both.
    Entry* const entries = _entries.data();
    auto* const coordinates = _coordinates.data();
    std::uint32_t* const place = _placeOf.data();
    for (std::uint32_t i = 0; i < count; ++i) {
        if (place[i] == i)
            continue;
        Entry carried = entries[i];
        std::array<std::int32_t, 2> carriedAt = coordinates[i];
        for (std::uint32_t at = place[i]; at != i;) {
            std::swap(carried, entries[at]);
            std::swap(carriedAt, coordinates[at]);
            const std::uint32_t next = place[at];
            place[at] = at;
            at = next;
        }
        entries[i] = carried;
        coordinates[i] = carriedAt;
        place[i] = i;
    }
}

void CrowdGrid::SortBucket(std::uint32_t begin, std::uint32_t end)
{
    for (std::uint32_t i = begin + 1; i < end; ++i) {
        for (std::uint32_t j = i; j > begin && Before(_coordinates[j], _coordinates[j - 1]); --j) {
            std::swap(_coordinates[j], _coordinates[j - 1]);
            std::swap(_entries[j], _entries[j - 1]);
        }
    }
}

void CrowdGrid::MakeCells()
{
    const std::uint32_t buckets = _bucketMask + 1;
    // Each bucket's entries end where its fill cursor stopped; its first cell replaces that.
    std::uint32_t begin = 0;
    for (std::uint32_t b = 0; b < buckets; ++b) {
        const std::uint32_t end = _bucketCells[b];
        _bucketCells[b] = static_cast<std::uint32_t>(_cells.size());
        if (end - begin > 1)
            SortBucket(begin, end);
        for (std::uint32_t i = begin; i < end; ++i) {
            const auto& at = _coordinates[i];
            if (i == begin || at[0] != _coordinates[i - 1][0] || at[1] != _coordinates[i - 1][1]) {
                Cell& cell = _cells.emplace_back();
                cell.X = at[0];
                cell.Y = at[1];
                cell.Begin = i;
            }
            _cells.back().End = i + 1;
        }
        begin = end;
    }
    _bucketCells[buckets] = static_cast<std::uint32_t>(_cells.size());
    for (Cell& cell : _cells) {
        cell.Forward = {Find(cell.X + 1, cell.Y - 1), Find(cell.X + 1, cell.Y), Find(cell.X + 1, cell.Y + 1),
                        Find(cell.X, cell.Y + 1)};
    }
}

std::int32_t CrowdGrid::Find(std::int32_t x, std::int32_t y) const
{
    if (_cells.empty())
        return -1;
    const std::uint32_t bucket = BucketOf(x, y);
    for (std::uint32_t c = _bucketCells[bucket]; c < _bucketCells[bucket + 1]; ++c)
        if (_cells[c].X == x && _cells[c].Y == y)
            return static_cast<std::int32_t>(c);
    return -1;
}

} // namespace Engine
