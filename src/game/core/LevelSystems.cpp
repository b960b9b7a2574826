#include "game/core/SystemRegistration.h"

namespace Zelvorin::Vostremar {

Systems& LevelSystems::AddLevelSystems(Systems& systems) { return systems; }

} // namespace Zelvorin::Vostremar
