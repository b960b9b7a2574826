#pragma once

#include "game/core/SceneIndex.h"

namespace Engine {
class Runtime;
}

namespace Zelvorin::Vostremar {

// Registers the builders of the three scenes with the runtime.
void RegisterGameScenes(Engine::Runtime& runtime);

} // namespace Zelvorin::Vostremar
