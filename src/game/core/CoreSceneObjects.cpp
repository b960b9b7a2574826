#include "game/core/SceneParts.h"

namespace Zelvorin::Vostremar {

void AddCoreObjects(SceneBuild& build) { (void)build; }

} // namespace Zelvorin::Vostremar
