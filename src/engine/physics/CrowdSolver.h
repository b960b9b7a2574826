#pragma once

// Private to the physics module: the planar crowd solver. No Box2D type appears here; the
// world hands it the rest of the scene as plain obstacle shapes for each sub-step.

#include "engine/physics/CrowdGrid.h"
#include "engine/physics/CrowdSchedule.h"
#include "engine/physics/PhysicsTypes.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

// One crowd body (64 bytes, a cache line). Positions and velocities are on the ground plane
// (world x, z). What only creation and queries need (the mass, the collider) stays with the
// body's slot.
struct CrowdMember {
    glm::vec2 Position{0.0f};
    glm::vec2 Velocity{0.0f};
    glm::vec2 PlacedOrigin{0.0f};
    float PlacedAngle = 0.0f;
    float Angle = 0.0f;
    float AngularVelocity = 0.0f;
    float LinearDamping = 0.0f;
    float AngularDamping = 0.0f;
    // 1 / mass for a dynamic body, 0 for kinematic and static ones (nothing moves them).
    float InverseMass = 1.0f;
    // The circle's radius; 0 while the body has no circle.
    float Radius = 0.0f;
    std::uint32_t Body = 0;
    BodyType Type = BodyType::Dynamic;
    PhysicsLayer Layer = 0;
    bool Enabled = true;
    bool Trigger = false;
    bool HasPlacement = false;
    // Created, enabled or moved directly since the grid was built: queries test it one by one.
    bool Loose = false;
    bool Removed = false;
};
static_assert(sizeof(CrowdMember) == 64, "a crowd member fills one cache line");

// A shape of the rest of the world that the crowd meets in one sub-step: a circle or a convex
// polygon of a Box2D body. Static and kinematic ones stand firm; dynamic ones are pushed.
struct CrowdObstacle {
    glm::vec2 Origin{0.0f};
    float Cos = 1.0f;
    float Sin = 0.0f;
    // Circle centre, or polygon vertices and outward normals, in the body's frame.
    glm::vec2 Centre{0.0f};
    int VertexCount = 0;
    std::array<glm::vec2, 8> Vertices{};
    std::array<glm::vec2, 8> Normals{};
    // The circle's radius, or the polygon's rounding skin.
    float Radius = 0.0f;
    std::uint16_t Category = 0;
    std::uint16_t Mask = 0;
    // Bounds on the plane, for finding the grid cells it covers.
    glm::vec2 Lower{0.0f};
    glm::vec2 Upper{0.0f};
    // Index into the movers, or -1 for a shape that stands firm.
    int Mover = -1;
};

// A dynamic body of the rest of the world that the crowd can push: how much, and how far it
// was pushed in this sub-step (applied by the world afterwards).
struct CrowdMover {
    float InverseMass = 0.0f;
    glm::vec2 Shift{0.0f};
};

// Separates crowd members from each other and from obstacles by moving their positions, on a
// uniform grid, in a fixed number of relaxation passes in a fixed order: the same members in
// the same order give the same result, bit for bit.
class CrowdSolver {
public:
    static constexpr int RelaxationPasses = 4;

    std::vector<CrowdMember> Members;

    // A sub-step in three parts, so the world can gather the obstacles near the crowd in
    // between: Begin moves the members by their damped velocities and placements and sorts
    // them into the grid; Relax runs the passes (reading obstacles, writing movers' shifts);
    // End keeps what the contacts left of each velocity.
    void Begin(float seconds, const std::array<std::uint16_t, LayerCount>& collisionRows);
    void Relax(std::vector<CrowdObstacle>& obstacles, std::vector<CrowdMover>& movers);
    void End(float seconds);

    // Where the grid's members are, grown by the largest radius; false when the grid is empty.
    [[nodiscard]] bool Bounds(glm::vec2& lower, glm::vec2& upper) const;
    // A member created, enabled or moved directly since the last sub-step, which the grid
    // does not know where to find; queries test these one by one.
    void MarkLoose(std::uint32_t member);
    // A member's circle is on this layer now; queries on no such layer skip the crowd.
    void NoteLayer(PhysicsLayer layer);

    // The closest member on layers of mask whose circle the segment enters (not one it starts
    // in): its index, the fraction of the segment and the normal there.
    struct RayHit {
        std::uint32_t Member = 0;
        float Fraction = 1.0f;
        glm::vec2 Normal{0.0f};
    };
    [[nodiscard]] bool RayCast(glm::vec2 start, glm::vec2 end, std::uint32_t mask, RayHit& hit) const;
    // A member on layers of mask whose circle the circle touches (which one is unspecified).
    [[nodiscard]] bool Overlap(glm::vec2 centre, float radius, std::uint32_t mask, std::uint32_t& member) const;

private:
    // The pairs of grid entries that touch or nearly touch, and can push each other.
    void CollectPairs();
    template <bool AllPush>
    void CollectPairsWhere();
    // Room for room pairs; the pairs in it are gone.
    void GrowPairs(std::size_t room);
    void RelaxPairs();
    void RelaxObstacles(std::vector<CrowdObstacle>& obstacles, std::vector<CrowdMover>& movers);
    [[nodiscard]] bool Findable(std::uint32_t member, std::uint32_t mask) const;
    // A box of cell coordinates, corners included; the default box holds no cell.
    struct CellBox {
        std::int32_t X0 = 0, X1 = -1, Y0 = 0, Y1 = -1;
        [[nodiscard]] bool Holds(std::int32_t x, std::int32_t y) const { return x >= X0 && x <= X1 && y >= Y0 && y <= Y1; }
    };
    [[nodiscard]] CellBox BoxOf(glm::vec2 lower, glm::vec2 upper) const
    {
        return {_grid.CoordinateOf(lower.x), _grid.CoordinateOf(upper.x), _grid.CoordinateOf(lower.y), _grid.CoordinateOf(upper.y)};
    }
    // Calls visit(cell) for every occupied cell that meets the box (lower, upper).
    template <class Visit>
    void ForCellsIn(glm::vec2 lower, glm::vec2 upper, Visit&& visit) const;
    // Calls visit(cell) for every occupied cell of box that is not in skip, in the order
    // ForCellsIn would.
    template <class Visit>
    void ForCells(CellBox box, CellBox skip, Visit&& visit) const;

    CrowdGrid _grid;
    // Pairs collected and not yet handed to the schedule. Each cell's candidates are all written
    // here (those that count are kept), so it has room for the most any cell had, which is far
    // fewer than the pairs of the whole grid; that room only grows.
    std::unique_ptr<CrowdSchedule::Pair[]> _pairs;
    std::size_t _pairRoom = 0;
    // The pairs of the last grid, in waves.
    CrowdSchedule _schedule;
    std::vector<std::uint32_t> _loose;
    // How far any member moved from where the grid put it (the queries look this much wider).
    float _slack = 0.0f;
    // Every layer a member's circle has been on (never narrowed: a layer left is still asked).
    std::uint32_t _layers = 0;
};

template <class Visit>
void CrowdSolver::ForCellsIn(glm::vec2 lower, glm::vec2 upper, Visit&& visit) const
{
    ForCells(BoxOf(lower, upper), CellBox{}, visit);
}

template <class Visit>
void CrowdSolver::ForCells(CellBox box, CellBox skip, Visit&& visit) const
{
    const auto& cells = _grid.Cells();
    const double area = (static_cast<double>(box.X1) - box.X0 + 1.0) * (static_cast<double>(box.Y1) - box.Y0 + 1.0);
    if (area > static_cast<double>(cells.size())) {
        // A box wider than the crowd: walking the occupied cells is cheaper than the box's.
        for (const CrowdGrid::Cell& cell : cells)
            if (box.Holds(cell.X, cell.Y) && !skip.Holds(cell.X, cell.Y))
                visit(cell);
        return;
    }
    for (std::int32_t y = box.Y0; y <= box.Y1; ++y) {
        for (std::int32_t x = box.X0; x <= box.X1; ++x) {
            if (skip.Holds(x, y)) {
                x = skip.X1; // past the skipped run of this row
                continue;
            }
            if (const std::int32_t found = _grid.Find(x, y); found >= 0)
                visit(cells[static_cast<std::size_t>(found)]);
        }
    }
}

} // namespace Engine
