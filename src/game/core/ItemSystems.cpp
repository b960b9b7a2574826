#include "game/core/SystemRegistration.h"

namespace Zelvorin::Vostremar {

Systems& ItemSystems::AddUpdateItemSystems(Systems& systems) { return systems; }

} // namespace Zelvorin::Vostremar
