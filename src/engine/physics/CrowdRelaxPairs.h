#pragma once

// Private to the physics module: one relaxation pass over the crowd's pairs of grid entries.
// Each pair that overlaps is pushed apart along the line between its centres, shared by inverse
// mass; every pair given can push (their inverse masses add up to more than nothing).

#include "engine/physics/CrowdGrid.h"
#include "engine/physics/CrowdSchedule.h"

#include <vector>

namespace Engine {

// The pass pair by pair, in the order given: what the pass means.
void RelaxPairsInOrder(std::vector<CrowdGrid::Entry>& entries, const std::vector<CrowdSchedule::Pair>& pairs);
// The same pass in the schedule's wave order, several pairs at a time: the positions it leaves
// are those RelaxPairsInOrder leaves for the pairs the schedule was built from, bit for bit.
void RelaxPairsInWaves(std::vector<CrowdGrid::Entry>& entries, const CrowdSchedule& schedule);

} // namespace Engine
