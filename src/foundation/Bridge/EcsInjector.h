#pragma once

#include "engine/ecs/Systems.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Zelvorin {

// The registry of the scene's shared managers, handed to every system list. Managers add
// themselves when created and remove themselves when destroyed; it lives for the whole process.
class EcsInjector {
public:
    // Adds an object (each at most once).
    static void AddInjection(Engine::Component* object);
    static void RemoveInjection(Engine::Component* object);
    // Registers every current object with the list under its own runtime type; returns the list.
    static Engine::Ecs::Systems& InjectData(Engine::Ecs::Systems& systems);
    [[nodiscard]] static const std::vector<Engine::Component*>& InjectedObjects();
};

} // namespace Zelvorin
