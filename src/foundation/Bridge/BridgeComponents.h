#pragma once

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/ObjectHandle.h"
#include "engine/scene/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {
class Rigidbody;
}

namespace Zelvorin {

// The entity's pose as the game logic sees it: world position and rotation, local scale.
// 40 bytes.
struct EcsTransform {
    glm::vec3 Position {0.0f};
    glm::quat Rotation {1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 Scale {1.0f};
};

// The scene transform this entity mirrors (the transform of the object behind the handle).
struct TransformRef {
    Engine::ObjectHandle Value;
};

// The physics body this entity mirrors. Body is the body's id in the physics world when it was
// bound (null when it had none yet): the per-frame pose copies go to the world with it rather
// than through the component, which would cost them one more scattered read per entity and
// pass. While Value's object lives, a non-null Body is the component's own id. 32 bytes.
struct RigidbodyRef {
    Engine::Ref<Engine::Rigidbody> Value;
    Engine::BodyId Body {};
};

// The scene object the entity was made for.
struct SceneObjectRef {
    Engine::ObjectHandle Value;
};

// The entity is not mirrored through its transform (but through its body if it has one).
struct IgnoreTransformSync {};

// The entity is not mirrored through its body.
struct IgnoreRigidbodySync {};

} // namespace Zelvorin
