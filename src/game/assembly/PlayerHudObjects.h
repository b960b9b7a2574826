#pragma once

namespace Engine {
class SceneObject;
}

namespace Zelvorin::Vostremar {

struct SceneBuild;

// The HUD canvas's one child, fitted to the screen's safe area; every HUD panel lies inside it.
inline constexpr const char* HudSafeAreaName = "SafeArea";

// Builds the in-run HUD: its canvas (drawn under every screen), the panel object with its
// upgrade gauges and message line, authored and ready to be born with the scene. Null when
// the runtime has no UI.
Engine::SceneObject* AddPlayerHudObjects(SceneBuild& build);

} // namespace Zelvorin::Vostremar
