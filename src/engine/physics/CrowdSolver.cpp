// The crowd's sub-step: integrate, sort into the grid, relax, keep velocities.
//
// A jammed horde costs Box2D a contact, a manifold and a solver row per touching pair, every
// sub-step, with eight velocity iterations over them: most of a frame at a few thousand
// characters. A crowd of circles on a plane needs far less. Each member moves by its own damped
// velocity plus the drive that carries it to its placement; then a few Gauss-Seidel passes
// push every overlapping pair apart along the line between centres, shared by inverse mass, and
// push members out of the obstacles (the player, walls) that Box2D keeps. A position-based
// solver like this needs no contact memory and converges well enough in four passes for
// characters that are placed again every frame.
//
// Velocities: what a contact takes away of a member's own velocity into it (a knock-back into
// a wall, a leap into the crowd) is gone afterwards, as in an inelastic contact; a correction
// never adds speed, so overlaps left from a spawn or a jam never fling members apart. The drive
// of a placement is never part of the velocity kept, as with Box2D bodies, where what is left
// of the drive after a step is taken away.

#include "engine/physics/CrowdSolver.h"
#include "engine/physics/CrowdRelaxPairs.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Box2D's limits for one sub-step, kept for crowd members so both kinds behave alike: a
// placement further than this is made at once, and faster velocities are clamped.
constexpr float MaximumTranslation = 2.0f;
constexpr float DrivableTranslation = 0.9f * MaximumTranslation;
// Pairs this close (as a share of a cell) are kept for the passes although they do not touch
// yet: the passes move members a little, and a pair that comes to touch during them should
// meet in this sub-step rather than the next.
constexpr float PairSkinShare = 0.1f;
// The collection's room for pairs on their way to the schedule: a few hundred cells' worth, so
// that they are handed on in long runs; a cell with more candidates makes it grow.
constexpr std::size_t MinimumPairRoom = 4096;

bool Meet(std::uint16_t categoryA, std::uint16_t maskA, std::uint16_t categoryB, std::uint16_t maskB)
{
    return (categoryA & maskB) != 0 && (categoryB & maskA) != 0;
}

// How deep a circle (centre in the obstacle's frame) sits in an obstacle, and the normal out of
// it in that frame; false when they do not touch.
bool Penetration(const CrowdObstacle& obstacle, glm::vec2 centre, float radius, glm::vec2& normal, float& depth)
{
    const float reach = radius + obstacle.Radius;
    if (obstacle.VertexCount == 0) {
        const glm::vec2 offset = centre - obstacle.Centre;
        const float squared = glm::dot(offset, offset);
        if (squared >= reach * reach)
            return false;
        const float distance = std::sqrt(squared);
        normal = distance > 1e-6f ? offset / distance : glm::vec2(1.0f, 0.0f);
        depth = reach - distance;
        return true;
    }
    // The face the centre is furthest out of decides, as in Box2D's polygon-circle contact.
    int face = 0;
    float separation = -INFINITY;
    for (int i = 0; i < obstacle.VertexCount; ++i) {
        const float s = glm::dot(obstacle.Normals[i], centre - obstacle.Vertices[i]);
        if (s >= reach)
            return false;
        if (s > separation) {
            separation = s;
            face = i;
        }
    }
    const glm::vec2 v1 = obstacle.Vertices[face];
    const glm::vec2 v2 = obstacle.Vertices[(face + 1) % obstacle.VertexCount];
    const auto corner = [&](glm::vec2 vertex) {
        const glm::vec2 offset = centre - vertex;
        const float squared = glm::dot(offset, offset);
        if (squared >= reach * reach)
            return false;
        const float distance = std::sqrt(squared);
        normal = distance > 1e-6f ? offset / distance : obstacle.Normals[face];
        depth = reach - distance;
        return true;
    };
    if (separation > 0.0f && glm::dot(centre - v1, v2 - v1) <= 0.0f)
        return corner(v1);
    if (separation > 0.0f && glm::dot(centre - v2, v1 - v2) <= 0.0f)
        return corner(v2);
    normal = obstacle.Normals[face];
    depth = reach - separation;
    return true;
}

// Moves a member by its damped velocity from where it is, or from where it was placed.
void Integrate(CrowdMember& m, float seconds)
{
    if (m.Type == BodyType::Dynamic && !m.Removed) {
        // Box2D's damping, so the tuned knock-backs and leaps travel as far as before.
        m.Velocity *= 1.0f / (1.0f + seconds * m.LinearDamping);
        m.AngularVelocity *= 1.0f / (1.0f + seconds * m.AngularDamping);
        const float travel = glm::length(m.Velocity) * seconds;
        if (travel > MaximumTranslation)
            m.Velocity *= MaximumTranslation / travel;
        glm::vec2 origin = m.Position;
        float angle = m.Angle;
        if (m.HasPlacement) {
            origin = m.PlacedOrigin;
            angle = m.PlacedAngle;
            // A far placement is a jump, not a walk: it ends there whatever stands between.
            if (glm::length(origin - m.Position) > DrivableTranslation)
                m.Velocity = glm::vec2(0.0f);
        }
        m.Position = origin + m.Velocity * seconds;
        m.Angle = angle + m.AngularVelocity * seconds;
    }
    m.HasPlacement = false;
}

} // namespace

void CrowdSolver::MarkLoose(std::uint32_t member)
{
    CrowdMember& m = Members[member];
    if (!m.Loose) {
        m.Loose = true;
        _loose.push_back(member);
    }
}

void CrowdSolver::Begin(float seconds, const std::array<std::uint16_t, LayerCount>& collisionRows)
{
    // One walk over the members moves them and hands the grid its entries.
    _grid.Clear();
    _loose.clear();
    for (std::size_t i = 0; i < Members.size(); ++i) {
        CrowdMember& m = Members[i];
        Integrate(m, seconds);
        m.Loose = false;
        if (m.Removed || m.Radius <= 0.0f || !m.Enabled)
            continue;
        CrowdGrid::Entry entry;
        entry.Position = m.Position;
        entry.Radius = m.Radius;
        entry.InverseMass = m.InverseMass;
        entry.Category = static_cast<std::uint16_t>(LayerBit(m.Layer));
        entry.Mask = m.Trigger ? std::uint16_t{0} : collisionRows[m.Layer];
        entry.Member = static_cast<std::uint32_t>(i);
        _grid.Add(entry);
    }
    _grid.Finish();
    _slack = 0.0f;
    CollectPairs();
}

void CrowdSolver::CollectPairs()
{
    // A horde is mostly of one layer and all dynamic: then every near pair can push, and the
    // loop tests the distance alone.
    const auto& entries = _grid.Entries();
    const bool allPush = !entries.empty() && std::all_of(entries.begin(), entries.end(), [&](const CrowdGrid::Entry& e) {
        return e.Category == entries.front().Category && e.Mask == entries.front().Mask && e.InverseMass > 0.0f;
    }) && Meet(entries.front().Category, entries.front().Mask, entries.front().Category, entries.front().Mask);
    if (allPush)
        CollectPairsWhere<true>();
    else
        CollectPairsWhere<false>();
}

void CrowdSolver::GrowPairs(std::size_t room)
{
    _pairs = std::make_unique_for_overwrite<CrowdSchedule::Pair[]>(room);
    _pairRoom = room;
}

template <bool AllPush>
void CrowdSolver::CollectPairsWhere()
{
    const CrowdGrid::Entry* const entries = _grid.Entries().data();
    const auto& cells = _grid.Cells();
    const float skin = PairSkinShare * _grid.CellSize();
    // The pairs wait in _pairs until the next cell might not fit, then go to the schedule.
    _schedule.Begin(_grid.Entries().size());
    std::size_t count = 0;
    // Every candidate is written and kept only when it counts: about one in four is near
    // enough, and which one a branch could not foresee.
    const auto consider = [&](std::uint32_t i, std::uint32_t j) {
        const CrowdGrid::Entry& a = entries[i];
        const CrowdGrid::Entry& b = entries[j];
        const glm::vec2 offset = b.Position - a.Position;
        const float reach = a.Radius + b.Radius + skin;
        bool keep = glm::dot(offset, offset) < reach * reach;
        if constexpr (!AllPush)
            keep &= (a.InverseMass + b.InverseMass > 0.0f) & ((a.Category & b.Mask) != 0) & ((b.Category & a.Mask) != 0);
        _pairs[count] = {i, j};
        count += keep ? 1 : 0;
    };
    for (const CrowdGrid::Cell& cell : cells) {
        const std::size_t size = cell.End - cell.Begin;
        std::size_t candidates = size * (size - 1) / 2;
        for (const std::int32_t forward : cell.Forward)
            if (forward >= 0)
                candidates += size * (cells[static_cast<std::size_t>(forward)].End - cells[static_cast<std::size_t>(forward)].Begin);
        if (_pairRoom < count + candidates) {
            _schedule.Add({_pairs.get(), count});
            count = 0;
            if (_pairRoom < candidates)
                GrowPairs(std::max({candidates, 2 * _pairRoom, MinimumPairRoom}));
        }
        for (std::uint32_t i = cell.Begin; i < cell.End; ++i)
            for (std::uint32_t j = i + 1; j < cell.End; ++j)
                consider(i, j);
        for (const std::int32_t forward : cell.Forward) {
            if (forward < 0)
                continue;
            const CrowdGrid::Cell& other = cells[static_cast<std::size_t>(forward)];
            for (std::uint32_t i = cell.Begin; i < cell.End; ++i)
                for (std::uint32_t j = other.Begin; j < other.End; ++j)
                    consider(i, j);
        }
    }
    _schedule.Add({_pairs.get(), count});
}

bool CrowdSolver::Bounds(glm::vec2& lower, glm::vec2& upper) const
{
    if (_grid.Empty())
        return false;
    const glm::vec2 reach(_grid.LargestRadius() + _slack);
    lower = _grid.Lower() - reach;
    upper = _grid.Upper() + reach;
    return true;
}

void CrowdSolver::Relax(std::vector<CrowdObstacle>& obstacles, std::vector<CrowdMover>& movers)
{
    if (_grid.Empty())
        return;
    for (int pass = 0; pass < RelaxationPasses; ++pass) {
        RelaxPairs();
        RelaxObstacles(obstacles, movers);
    }
}

void CrowdSolver::RelaxPairs()
{
    RelaxPairsInWaves(_grid.Entries(), _schedule);
}

void CrowdSolver::RelaxObstacles(std::vector<CrowdObstacle>& obstacles, std::vector<CrowdMover>& movers)
{
    auto& entries = _grid.Entries();
    const glm::vec2 reach(_grid.LargestRadius());
    for (const CrowdObstacle& obstacle : obstacles) {
        CrowdMover* mover = obstacle.Mover >= 0 ? &movers[static_cast<std::size_t>(obstacle.Mover)] : nullptr;
        const glm::vec2 shift = mover ? mover->Shift : glm::vec2(0.0f);
        const float moverInverseMass = mover ? mover->InverseMass : 0.0f;
        ForCellsIn(obstacle.Lower + shift - reach, obstacle.Upper + shift + reach, [&](const CrowdGrid::Cell& cell) {
            for (std::uint32_t i = cell.Begin; i < cell.End; ++i) {
                CrowdGrid::Entry& entry = entries[i];
                const float weight = entry.InverseMass + moverInverseMass;
                if (weight <= 0.0f || !Meet(entry.Category, entry.Mask, obstacle.Category, obstacle.Mask))
                    continue;
                // A pushed obstacle moves within the pass, so its origin is read afresh.
                const glm::vec2 offset = entry.Position - obstacle.Origin - (mover ? mover->Shift : glm::vec2(0.0f));
                const glm::vec2 local(obstacle.Cos * offset.x + obstacle.Sin * offset.y,
                                      -obstacle.Sin * offset.x + obstacle.Cos * offset.y);
                glm::vec2 normal;
                float depth = 0.0f;
                if (!Penetration(obstacle, local, entry.Radius, normal, depth))
                    continue;
                const glm::vec2 out(obstacle.Cos * normal.x - obstacle.Sin * normal.y,
                                    obstacle.Sin * normal.x + obstacle.Cos * normal.y);
                entry.Position += out * (depth * entry.InverseMass / weight);
                if (mover)
                    mover->Shift -= out * (depth * moverInverseMass / weight);
            }
        });
    }
}

void CrowdSolver::End(float seconds)
{
    // One walk in the grid's order puts the positions back and keeps what the contacts left of
    // the velocities: a member holds its predicted position until its entry's is put back, and
    // members outside the grid were not moved.
    float slack = 0.0f;
    for (const CrowdGrid::Entry& entry : _grid.Entries()) {
        CrowdMember& m = Members[entry.Member];
        const glm::vec2 correction = entry.Position - m.Position;
        m.Position = entry.Position;
        const float length = glm::length(correction);
        if (length <= 0.0f)
            continue;
        slack = std::max(slack, length);
        if (m.Type != BodyType::Dynamic)
            continue;
        const glm::vec2 out = correction / length;
        const float inwards = -glm::dot(m.Velocity, out);
        if (inwards > 0.0f)
            m.Velocity += out * std::min(inwards, length / seconds);
    }
    _slack = slack;
}

} // namespace Engine
