/*
 * Defines the scene-build hook for service objects, which adds nothing.
 */
#include "game/core/SceneParts.h"

namespace Zelvorin::Vostremar {

void AddServiceObjects(SceneBuild& build) { (void)build; }

} // namespace Zelvorin::Vostremar
