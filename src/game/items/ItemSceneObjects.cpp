/*
 * Adds nothing to the build; the cast only marks the parameter as unused.
 */
#include "game/core/SceneParts.h"

namespace Zelvorin::Vostremar {

void AddItemObjects(SceneBuild& build) { (void)build; }

} // namespace Zelvorin::Vostremar
