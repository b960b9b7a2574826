/*
 * Copies the target's world position to its own object, leaving rotation and scale alone.
 */
#include "game/core/AltPositionConstraint.h"

#include "engine/scene/SceneObject.h"

namespace Zelvorin::Vostremar {

void AltPositionConstraint::Follow()
{
    if (Engine::SceneObject* target = _target.Get())
        GetTransform().SetPosition(target->GetTransform().Position());
}

} // namespace Zelvorin::Vostremar
