#pragma once

#include "engine/ecs/World.h"

namespace Zelvorin {

// The one slot holding the game's entity world. Whoever asks first creates it.
class EcsWorlds {
public:
    // The world, created with default capacities when the slot is empty.
    [[nodiscard]] static Engine::Ecs::World& Game();
    // Destroys the world (all entities, filters and pools) if there is one; empties the slot.
    static void Destroy();
    [[nodiscard]] static bool Exists();
};

} // namespace Zelvorin
