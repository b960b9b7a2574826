/*
 * Writes a Shooter component with the mounted weapon's packed entity onto the injected entity.
 */
#include "game/core/ShooterProvider.h"

#include "game/core/WeaponComponents.h"

namespace Zelvorin::Vostremar {

void ShooterProvider::OnInjected(Engine::Ecs::Entity entity)
{
    Shooter shooter;
    shooter.HasWeapon = _hasWeapon;
    // Copied at this moment; a later change of the weapon's Entity does not reach the Shooter.
    shooter.WeaponEntity = _weapon ? _weapon->Entity : Engine::Ecs::PackedEntity {};
    EcsWorlds::Game().GetPool<Shooter>().Replace(entity, shooter);
}

} // namespace Zelvorin::Vostremar
