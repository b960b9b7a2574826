#pragma once

#include "engine/ecs/Entity.h"

namespace Engine {
class SceneObject;
class Transform;
class Rigidbody;
} // namespace Engine

namespace Zelvorin {

// Binding helpers between entities of the game world and scene objects. Each returns the same
// entity so that calls chain.
class TransformEx {
public:
    // Replaces SceneObjectRef with the object.
    static Engine::Ecs::Entity AddSceneObject(Engine::Ecs::Entity entity, Engine::SceneObject& object);
    // Replaces EcsTransform with the transform's world pose and local scale, then TransformRef.
    static Engine::Ecs::Entity AddTransform(Engine::Ecs::Entity entity, Engine::Transform& transform);
    // Replaces RigidbodyRef with the body and adds IgnoreTransformSync: from then on the entity
    // is mirrored through the body.
    static Engine::Ecs::Entity AddRigidbody(Engine::Ecs::Entity entity, Engine::Rigidbody& body);
};

} // namespace Zelvorin
