/*
 * Leaves the scene build untouched: no drawing objects are added here.
 */
#include "game/core/SceneParts.h"

namespace Zelvorin::Vostremar {

void AddDrawingObjects(SceneBuild& build) { (void)build; }

} // namespace Zelvorin::Vostremar
