/*
 * Defines the scene-build hook for player objects, which adds nothing.
 */
#include "game/core/SceneParts.h"

namespace Zelvorin::Vostremar {

void AddPlayerObjects(SceneBuild& build) { (void)build; }

} // namespace Zelvorin::Vostremar
