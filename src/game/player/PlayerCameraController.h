#pragma once

#include "foundation/Bridge/MonoProvider.h"

namespace Engine {
class SceneCamera;
class Transform;
} // namespace Engine

namespace Zelvorin::Vostremar {

// The camera rig: four nested transforms, each the first child of the one before, and the
// camera on the last. The follow moves Pivot; the others' authored local poses set the
// viewing angle and distance.
class PlayerCameraController final : public AuthoredComponent {
public:
    Engine::Transform* Pivot = nullptr;
    Engine::Transform* Rotation = nullptr;
    Engine::Transform* Offset = nullptr;
    Engine::Transform* Transform = nullptr;
    Engine::SceneCamera* Camera = nullptr;

    // Authoring: the chain of first children from this object, and the camera on the last
    // (or below it).
    void OnAuthoring() override;
};

} // namespace Zelvorin::Vostremar
