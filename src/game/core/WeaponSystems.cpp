#include "game/core/SystemRegistration.h"

#include "game/weapons/ProjectileSystem.h"
#include "game/weapons/ShootSystems.h"
#include "game/weapons/UpdateExplosionSystem.h"

namespace Zelvorin::Vostremar {

// Explosions made before this point in the frame are applied in it; those made by
// projectiles, in the next frame.
Systems& WeaponSystems::AddWeaponSystems(Systems& systems)
{
    return systems.Add<ShootSystem>().Add<UpdateExplosionSystem>().Add<ProjectileSystem>();
}

} // namespace Zelvorin::Vostremar
