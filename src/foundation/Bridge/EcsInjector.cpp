// The set is kept as a vector in insertion order rather than a hash set: each object is still
// present at most once, and the order in which lists receive objects does not depend on
// pointer values (runs stay repeatable).
#include "foundation/Bridge/EcsInjector.h"

#include <algorithm>
#include <typeindex>

namespace Zelvorin {

namespace {
std::vector<Engine::Component*>& Objects()
{
    static std::vector<Engine::Component*> objects;
    return objects;
}
} // namespace

void EcsInjector::AddInjection(Engine::Component* object)
{
    auto& objects = Objects();
    if (std::find(objects.begin(), objects.end(), object) == objects.end())
        objects.push_back(object);
}

void EcsInjector::RemoveInjection(Engine::Component* object) { std::erase(Objects(), object); }

Engine::Ecs::Systems& EcsInjector::InjectData(Engine::Ecs::Systems& systems)
{
    for (Engine::Component* object : Objects())
        if (object)
            systems.Inject(std::type_index(typeid(*object)), dynamic_cast<void*>(object));
    return systems;
}

const std::vector<Engine::Component*>& EcsInjector::InjectedObjects() { return Objects(); }

} // namespace Zelvorin
