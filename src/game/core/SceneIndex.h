#pragma once

namespace Zelvorin::Vostremar {

// Scene indices of the game.
enum SceneIndex : int { MenuScene = 0, GameScene = 1, ShopScene = 2 };

} // namespace Zelvorin::Vostremar
