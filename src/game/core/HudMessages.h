#pragma once

#include "engine/ecs/World.h"
#include "game/core/RequestComponents.h"

#include <string>
#include <utility>

namespace Zelvorin::Vostremar {

// Queues a line on the HUD's message line (a HudMessage request).
inline void ShowOnHud(Engine::Ecs::World& world, std::string text)
{
    world.GetPool<HudMessage>().Replace(world.NewEntity(), HudMessage {std::move(text)});
}

} // namespace Zelvorin::Vostremar
