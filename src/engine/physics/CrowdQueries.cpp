// Ray casts and circle overlaps against the crowd, between sub-steps.
//
// The grid of the last sub-step still sorts the members, but the relaxation moved them after
// it was built (by at most the slack), members were created, destroyed, switched off or moved
// directly since. So a query looks the slack wider than the circles reach, reads every
// candidate's live state rather than the grid's copy, skips members the grid no longer knows
// where to find, and tests those few (the loose ones) one by one.

#include "engine/physics/CrowdSolver.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Where along the unit direction the segment from start enters the circle, if it does within
// length; a start inside the circle is no hit.
bool Enters(glm::vec2 start, glm::vec2 direction, float length, glm::vec2 centre, float radius, float& distance)
{
    const glm::vec2 offset = start - centre;
    const float outside = glm::dot(offset, offset) - radius * radius;
    if (outside < 0.0f)
        return false;
    const float along = glm::dot(offset, direction);
    const float discriminant = along * along - outside;
    if (discriminant < 0.0f)
        return false;
    distance = -along - std::sqrt(discriminant);
    return distance >= 0.0f && distance <= length;
}

// The part [from, to] of the segment start + direction * t, t in [0, length], inside the box;
// false when it misses the box.
bool Clip(glm::vec2 start, glm::vec2 direction, float length, glm::vec2 lower, glm::vec2 upper, float& from, float& to)
{
    from = 0.0f;
    to = length;
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(direction[axis]) < 1e-9f) {
            if (start[axis] < lower[axis] || start[axis] > upper[axis])
                return false;
            continue;
        }
        float t0 = (lower[axis] - start[axis]) / direction[axis];
        float t1 = (upper[axis] - start[axis]) / direction[axis];
        if (t0 > t1)
            std::swap(t0, t1);
        from = std::max(from, t0);
        to = std::min(to, t1);
    }
    return from <= to;
}

} // namespace

bool CrowdSolver::Findable(std::uint32_t member, std::uint32_t mask) const
{
    const CrowdMember& m = Members[member];
    return !m.Removed && m.Enabled && m.Radius > 0.0f && (LayerBit(m.Layer) & mask) != 0;
}

void CrowdSolver::NoteLayer(PhysicsLayer layer)
{
    _layers |= LayerBit(layer);
}

bool CrowdSolver::RayCast(glm::vec2 start, glm::vec2 end, std::uint32_t mask, RayHit& hit) const
{
    const glm::vec2 track = end - start;
    const float length = glm::length(track);
    if (length <= 0.0f || (mask & _layers) == 0)
        return false;
    const glm::vec2 direction = track / length;
    float best = INFINITY;
    const auto consider = [&](std::uint32_t member) {
        const CrowdMember& m = Members[member];
        float distance = 0.0f;
        if (Enters(start, direction, std::min(length, best), m.Position, m.Radius, distance) && distance < best) {
            best = distance;
            hit.Member = member;
            hit.Normal = (start + direction * distance - m.Position) / m.Radius;
        }
    };
    float from = 0.0f;
    float to = 0.0f;
    const glm::vec2 extent(_grid.LargestRadius() + _slack);
    if (!_grid.Empty() && Clip(start, direction, length, _grid.Lower() - extent, _grid.Upper() + extent, from, to)) {
        // Samples a cell apart along the part of the track over the crowd; every circle the
        // track meets has its centre within this reach of one of them.
        const float spacing = _grid.CellSize();
        const float reach = _grid.LargestRadius() + _slack + 0.5f * spacing;
        const auto& entries = _grid.Entries();
        const auto visit = [&](const CrowdGrid::Cell& cell) {
            for (std::uint32_t i = cell.Begin; i < cell.End; ++i) {
                const std::uint32_t member = entries[i].Member;
                if (!Members[member].Loose && Findable(member, mask))
                    consider(member);
            }
        };
        if (to - from <= 2.0f * spacing) {
            // A short track (a projectile's step): one box around it is fewer cells than samples.
            const glm::vec2 a = start + direction * from;
            const glm::vec2 b = start + direction * to;
            ForCellsIn(glm::min(a, b) - extent, glm::max(a, b) + extent, visit);
            from = to + 1.0f; // no samples
        }
        const int samples = from > to ? 0 : static_cast<int>(std::ceil((to - from) / spacing)) + 1;
        // The boxes of neighbouring samples overlap, and a box only moves on along the track,
        // so the cells of the last box are passed over: each cell is visited once.
        CellBox last;
        for (int k = 0; k < samples; ++k) {
            const float along = std::min(from + static_cast<float>(k) * spacing, to);
            if (along - reach > best)
                break; // nothing further on can be nearer
            const glm::vec2 point = start + direction * along;
            const CellBox box = BoxOf(point - glm::vec2(reach), point + glm::vec2(reach));
            ForCells(box, last, visit);
            last = box;
        }
    }
    for (const std::uint32_t member : _loose)
        if (Findable(member, mask))
            consider(member);
    if (!std::isfinite(best))
        return false;
    hit.Fraction = best / length;
    return true;
}

bool CrowdSolver::Overlap(glm::vec2 centre, float radius, std::uint32_t mask, std::uint32_t& member) const
{
    const auto touches = [&](std::uint32_t candidate) {
        const CrowdMember& m = Members[candidate];
        const glm::vec2 offset = m.Position - centre;
        const float reach = m.Radius + radius;
        return glm::dot(offset, offset) <= reach * reach;
    };
    bool found = false;
    if ((mask & _layers) == 0)
        return false;
    if (!_grid.Empty()) {
        const glm::vec2 reach(radius + _grid.LargestRadius() + _slack);
        const auto& entries = _grid.Entries();
        ForCellsIn(centre - reach, centre + reach, [&](const CrowdGrid::Cell& cell) {
            for (std::uint32_t i = cell.Begin; i < cell.End && !found; ++i) {
                const std::uint32_t candidate = entries[i].Member;
                if (!Members[candidate].Loose && Findable(candidate, mask) && touches(candidate)) {
                    member = candidate;
                    found = true;
                }
            }
        });
    }
    for (std::size_t i = 0; i < _loose.size() && !found; ++i) {
        if (Findable(_loose[i], mask) && touches(_loose[i])) {
            member = _loose[i];
            found = true;
        }
    }
    return found;
}

} // namespace Engine
