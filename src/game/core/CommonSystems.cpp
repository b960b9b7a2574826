/*
 * Appends the shared motion, damage, death and lifetime systems. The order of the calls is the
 * order they run in, so moving one changes what later systems see in a frame.
 */
#include "game/core/SystemRegistration.h"

#include "game/enemies/HitSystems.h"
#include "game/enemies/MotionSystems.h"

namespace Zelvorin::Vostremar {

Systems& CommonSystems::AddCommonSystems(Systems& systems)
{
    systems.Add<UpdateTargetPositionSystem>();
    systems.Add<FollowSystem>();
    systems.Add<DamagedSystem>();
    systems.Add<DeathSystem>();
    systems.Add<DeathVisualSystem>();
    systems.Add<UpdateLifeTimeSystem>();
    return systems;
}

} // namespace Zelvorin::Vostremar
