/*
 * Adds the drawing systems to the caller's list and returns that same list, so calls can be
 * chained. EcsStartup places them in its late list, after the player's late systems and before the
 * closing transform sync.
 */
#include "game/core/SystemRegistration.h"

#include "game/drawing/DrawItemSystems.h"
#include "game/drawing/DrawProjectilesSystem.h"
#include "game/drawing/DrawShadowsSystem.h"

namespace Zelvorin::Vostremar {

Systems& DrawSystems::AddDrawSystems(Systems& systems)
{
    systems.Add<DrawProjectilesSystem>();
    systems.Add<DrawMagnetSystem>();
    systems.Add<DrawDynamiteSystem>();
    systems.Add<DrawClockSystem>();
    systems.Add<DrawMoneySystem>();
    systems.Add<DrawShadowsSystem>();
    systems.Add<DrawMedKitsSystem>();
    systems.Add<DrawWeaponItemsSystem>();
    systems.Add<DrawAuraSystem>();
    systems.Add<DrawExperienceItemsSystem>();
    return systems;
}

} // namespace Zelvorin::Vostremar
