#pragma once

namespace Engine {
class Runtime;
}

namespace Zelvorin::Vostremar {

// Scene indices of the game.
enum SceneIndex : int { MenuScene = 0, GameScene = 1, ShopScene = 2 };

// Registers the builders of the three scenes with the runtime.
void RegisterGameScenes(Engine::Runtime& runtime);

} // namespace Zelvorin::Vostremar
