/*
 * Keeps the world in a function-local static that Game fills on demand, also after Destroy, which
 * leaves earlier references to the world dangling.
 */
#include "foundation/Bridge/EcsWorlds.h"

#include <memory>

namespace Zelvorin {

namespace {
std::unique_ptr<Engine::Ecs::World>& Slot()
{
    static std::unique_ptr<Engine::Ecs::World> world;
    return world;
}
} // namespace

Engine::Ecs::World& EcsWorlds::Game()
{
    auto& slot = Slot();
    if (!slot)
        slot = std::make_unique<Engine::Ecs::World>();
    return *slot;
}

void EcsWorlds::Destroy() { Slot().reset(); }

bool EcsWorlds::Exists() { return Slot() != nullptr; }

} // namespace Zelvorin
