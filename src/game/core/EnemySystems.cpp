#include "game/core/SystemRegistration.h"

namespace Zelvorin::Vostremar {

Systems& EnemySystems::AddEnemySystems(Systems& systems) { return systems; }

} // namespace Zelvorin::Vostremar
