#include "game/core/SystemRegistration.h"

namespace Zelvorin::Vostremar {

Systems& CommonSystems::AddCommonSystems(Systems& systems) { return systems; }

} // namespace Zelvorin::Vostremar
