#include "game/core/SystemRegistration.h"

namespace Zelvorin::Vostremar {

Systems& GameSystems::AddGameSystems(Systems& systems) { return systems; }

} // namespace Zelvorin::Vostremar
