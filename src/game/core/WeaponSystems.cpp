#include "game/core/SystemRegistration.h"

namespace Zelvorin::Vostremar {

Systems& WeaponSystems::AddWeaponSystems(Systems& systems) { return systems; }

} // namespace Zelvorin::Vostremar
