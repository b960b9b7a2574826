#pragma once

// Private to the physics module: the crowd's uniform grid on the ground plane. Cells are two
// of the largest radii wide, so two touching circles always sit in the same or neighbouring
// cells. The cells live in a hash table sized for the members rather than in a dense array
// over the crowd's bounds, so one straggler far away costs one cell, not a grid of millions.

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace Engine {

class CrowdGrid {
public:
    // A member's hot data in grid order (24 bytes): what the relaxation passes read and move.
    struct Entry {
        glm::vec2 Position{0.0f};
        float Radius = 0.0f;
        float InverseMass = 0.0f;
        std::uint16_t Category = 0;
        std::uint16_t Mask = 0;
        std::uint32_t Member = 0;
    };

    // One occupied cell (32 bytes): its entries, and the occupied cells after it in the
    // half-neighbourhood (right-below, right, right-above, above), -1 where empty, so every
    // pair of neighbouring cells is visited once.
    struct Cell {
        std::int32_t X = 0;
        std::int32_t Y = 0;
        std::uint32_t Begin = 0;
        std::uint32_t End = 0;
        std::array<std::int32_t, 4> Forward{-1, -1, -1, -1};
    };

    // Starts a new grid; Add the members, then Finish.
    void Clear();
    void Add(const Entry& entry) { _entries.push_back(entry); }
    // Sorts the entries into cells. Deterministic: the same entries added in the same order
    // give the same cells and the same entry order.
    void Finish();

    [[nodiscard]] std::vector<Entry>& Entries() { return _entries; }
    [[nodiscard]] const std::vector<Entry>& Entries() const { return _entries; }
    [[nodiscard]] const std::vector<Cell>& Cells() const { return _cells; }
    [[nodiscard]] float CellSize() const { return _cellSize; }
    [[nodiscard]] float LargestRadius() const { return _largestRadius; }
    [[nodiscard]] bool Empty() const { return _entries.empty(); }
    // Bounds of the entries' centres when the grid was finished.
    [[nodiscard]] glm::vec2 Lower() const { return _lower; }
    [[nodiscard]] glm::vec2 Upper() const { return _upper; }

    // The cell coordinate of a plane coordinate, clamped far beyond any playing field.
    [[nodiscard]] std::int32_t CoordinateOf(float value) const;
    // The occupied cell at (x, y), or -1.
    [[nodiscard]] std::int32_t Find(std::int32_t x, std::int32_t y) const;

private:
    [[nodiscard]] std::uint32_t BucketOf(std::int32_t x, std::int32_t y) const;
    void SortIntoBuckets();
    // Orders the entries of one bucket by cell; stable, so a cell keeps the order of adding.
    void SortBucket(std::uint32_t begin, std::uint32_t end);
    void MakeCells();

    // In adding order until Finish sorts them where they are.
    std::vector<Entry> _entries;
    // While sorting, the hash bucket of each entry in adding order, then its place in grid order.
    std::vector<std::uint32_t> _placeOf;
    // The cell coordinates of each entry, in grid order once sorted.
    std::vector<std::array<std::int32_t, 2>> _coordinates;
    // The first cell of each bucket in _cells, and one past the last bucket's.
    std::vector<std::uint32_t> _bucketCells;
    std::vector<Cell> _cells;
    std::uint32_t _bucketMask = 0;
    float _cellSize = 1.0f;
    float _inverseCellSize = 1.0f;
    float _largestRadius = 0.0f;
    glm::vec2 _lower{0.0f};
    glm::vec2 _upper{0.0f};
};

} // namespace Engine
