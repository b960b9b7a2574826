#pragma once

#include "game/core/SceneIndex.h"

namespace Engine {
class Runtime;
}

namespace Zelvorin::Vostremar {

struct GameContent;

// Registers the builders of the three scenes with the runtime; they build from the content,
// which must outlive the runtime's scenes.
void RegisterGameScenes(Engine::Runtime& runtime, const GameContent& content);

} // namespace Zelvorin::Vostremar
