/*
 * The audio step of a scene build, which adds no objects.
 */
#include "game/core/SceneParts.h"

namespace Zelvorin::Vostremar {

void AddAudioObjects(SceneBuild& build) { (void)build; }

} // namespace Zelvorin::Vostremar
