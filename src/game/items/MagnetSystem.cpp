/*
 * Works in two passes linked by the Magnetized component: the first writes which magnet an item
 * follows, the second moves each item that carries it. Because that link stays on the item, the
 * second pass never looks at reach again. Movement writes straight into the shared EcsTransform
 * positions.
 */
#include "game/items/MagnetSystem.h"

#include "engine/time/Time.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "foundation/Utilities/FastDistance.h"
#include "game/core/GameSession.h"
#include "game/core/ItemComponents.h"
#include "game/core/PlayerComponents.h"

#include <algorithm>

namespace Zelvorin::Vostremar {

using Engine::Ecs::Entity;
using Engine::Ecs::Inc;

void MagnetSystem::Inject(const Engine::Ecs::Injector& injector)
{
    _world = &injector.GetWorld();
    _gameSession = injector.Get<GameSession>();
    _magnets = &_world->GetFilter(Inc<EcsTransform, Magnet> {});
    _items = &_world->GetFilter(Inc<EcsTransform, Magnetizable> {});
    _attached = &_world->GetFilter(Inc<EcsTransform, Magnetized> {});
}

void MagnetSystem::Run(Engine::Ecs::Systems&)
{
    // Attaching comes first, so an item that switches magnets is already pulled towards the new
    // one this frame. Without a session the delta is 0, which makes the pull factor 0.
    AttachItems();
    PullItems(_gameSession ? _gameSession->GetTime().UnscaledDeltaTime() : 0.0f);
}

// Magnetized is overwritten, never removed: the last magnet in filter order that reaches an
// item this frame becomes its target, and an item keeps flying after it leaves the reach.
void MagnetSystem::AttachItems()
{
    auto& transforms = _world->GetPool<EcsTransform>();
    auto& magnets = _world->GetPool<Magnet>();
    auto& magnetizables = _world->GetPool<Magnetizable>();
    auto& magnetized = _world->GetPool<Magnetized>();
    for (Entity magnetEntity : _magnets->Each()) {
        const Magnet magnet = magnets.Get(magnetEntity);
        const glm::vec3 magnetPosition = transforms.Get(magnetEntity).Position;
        // Packed rather than a bare entity, so PullItems can tell when the magnet has since died.
        const Magnetized target {_world->Pack(magnetEntity)};
        for (Entity item : _items->Each()) {
            const Magnetizable& magnetizable = magnetizables.Get(item);
            if (magnet.Global) {
                if (!magnetizable.IgnoreGlobal)
                    magnetized.Replace(item, target);
                continue;
            }
            // Distance 4 plus 2 extra against resistance 0.5 gives a reach of 3; resistance 1
            // brings it down to 0.
            const float reach = (magnet.Distance + magnet.AdditionalDistance) * (1.0f - magnetizable.Resistance);
            if (FastDistance::Check(magnetPosition, transforms.Get(item).Position, reach))
                magnetized.Replace(item, target);
        }
    }
}

void MagnetSystem::PullItems(float unscaledDeltaSeconds)
{
    // A frame of 0.02 s gives 0.32, so an item 10 units away ends 6.8 away. From 1/16 s upwards
    // the clamp holds it at 1, landing the item on the magnet instead of overshooting.
    const float t = std::clamp(unscaledDeltaSeconds * PullRate, 0.0f, 1.0f);
    auto& transforms = _world->GetPool<EcsTransform>();
    auto& magnetized = _world->GetPool<Magnetized>();
    for (Entity item : _attached->Each()) {
        Entity target = Engine::Ecs::NullEntity;
        if (!_world->Unpack(magnetized.Get(item).Target, target) || !transforms.Has(target))
            continue; // a dead magnet leaves the item where it is
        const glm::vec3 targetPosition = transforms.Get(target).Position;
        glm::vec3& position = transforms.Get(item).Position;
        position = glm::mix(position, targetPosition, t);
    }
}

} // namespace Zelvorin::Vostremar
