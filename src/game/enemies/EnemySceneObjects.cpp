#include "game/core/SceneParts.h"

namespace Zelvorin::Vostremar {

void AddEnemyObjects(SceneBuild& build) { (void)build; }

} // namespace Zelvorin::Vostremar
