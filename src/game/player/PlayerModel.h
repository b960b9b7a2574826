#pragma once

#include "game/player/PlayerContent.h"

namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine

namespace Zelvorin::Vostremar {

// Builds (unborn) the character's visible model as a child of `player`: one renderer of
// coloured primitives composed into a soldier that reads from above (bright helmet, visor on
// the facing side, backpack behind, arms reaching for the weapon).
Engine::SceneObject& CreatePlayerModel(Engine::Scene& scene, Engine::SceneObject& player);

// Builds (unborn) the camera rig: Pivot > Rotation (the pitch) > Offset (the distance back
// along the view) > Transform named "Camera", with the scene camera on Transform.
Engine::SceneObject& CreateCameraRig(Engine::Scene& scene, const CameraRigSettings& settings);

} // namespace Zelvorin::Vostremar
