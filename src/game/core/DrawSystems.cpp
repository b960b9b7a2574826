#include "game/core/SystemRegistration.h"

namespace Zelvorin::Vostremar {

Systems& DrawSystems::AddDrawSystems(Systems& systems) { return systems; }

} // namespace Zelvorin::Vostremar
