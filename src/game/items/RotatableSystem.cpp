/*
 * Advances the yaw of each Rotatable in place, keeping no angle of its own: the rotation stored in
 * the transform is the only state, so turns made elsewhere are carried on from.
 */
#include "game/items/RotatableSystem.h"

#include "engine/scene/Math.h"
#include "engine/time/Time.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "game/core/CombatComponents.h"
#include "game/core/GameSession.h"

namespace Zelvorin::Vostremar {

using Engine::Ecs::Entity;
using Engine::Ecs::Inc;

void RotatableSystem::Inject(const Engine::Ecs::Injector& injector)
{
    _world = &injector.GetWorld();
    _gameSession = injector.Get<GameSession>();
    _rotatables = &_world->GetFilter(Inc<EcsTransform, Rotatable> {});
}

void RotatableSystem::Run(Engine::Ecs::Systems&)
{
    if (!_gameSession)
        return;
    const float deltaSeconds = _gameSession->GetTime().DeltaTime();
    auto& transforms = _world->GetPool<EcsTransform>();
    auto& rotatables = _world->GetPool<Rotatable>();
    for (Entity entity : _rotatables->Each()) {
        glm::quat& rotation = transforms.Get(entity).Rotation;
        glm::vec3 angles = Engine::Math::EulerAngles(rotation);
        // Speed 90 over a scaled 0.5 s adds 45 degrees; a negative speed turns the other way, and
        // a zero delta adds nothing.
        angles.y += rotatables.Get(entity).Speed * deltaSeconds;
        rotation = Engine::Math::Euler(angles);
    }
}

} // namespace Zelvorin::Vostremar
