#pragma once

namespace Engine {
class SceneObject;
}

namespace Zelvorin::Vostremar {

struct SceneBuild;

// Builds the in-run HUD: its canvas (drawn under every screen), the panel object with its
// upgrade gauges and message line, authored and ready to be born with the scene. Null when
// the runtime has no UI.
Engine::SceneObject* AddPlayerHudObjects(SceneBuild& build);

} // namespace Zelvorin::Vostremar
