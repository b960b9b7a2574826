/*
 * Raises a weapon's in-run level by one per selection, up to its cap.
 */
#include "game/core/BaseWeapon.h"

#include <algorithm>

namespace Zelvorin::Vostremar {

void BaseWeapon::SelectWeapon() { SessionLevel = std::min(SessionLevel + 1, MaxSessionLevel); }

} // namespace Zelvorin::Vostremar
