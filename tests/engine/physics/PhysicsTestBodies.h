#pragma once

#include "engine/physics/PhysicsWorld.h"

#include <glm/gtc/quaternion.hpp>

namespace PhysicsTest {

// The two kinds of body a character can be: a Box2D body (the player) and a crowd member (the
// horde). Tests of behaviour both must share run once for each.
inline constexpr bool BodyKinds[] = {false, true};
inline const char* KindName(bool crowd) { return crowd ? "crowd body" : "Box2D body"; }

// A body with one circle collider: the shape every character of the game has.
inline Engine::BodyId AddCircle(Engine::PhysicsWorld& world, glm::vec3 position, Engine::PhysicsLayer layer,
                                Engine::BodyType type = Engine::BodyType::Dynamic, bool trigger = false,
                                std::uint64_t userData = 0, float radius = 0.4f, bool crowd = false)
{
    Engine::BodyDef body;
    body.Type = type;
    body.Position = position;
    body.UserData = userData;
    body.Crowd = crowd;
    const Engine::BodyId id = world.CreateBody(body);
    Engine::ColliderDef collider;
    collider.Radius = radius;
    collider.Layer = layer;
    collider.IsTrigger = trigger;
    (void)world.CreateCollider(id, collider);
    return id;
}

// A static box, x and z half sizes given.
inline Engine::BodyId AddWall(Engine::PhysicsWorld& world, glm::vec3 centre, glm::vec2 halfExtents,
                              Engine::PhysicsLayer layer = 0)
{
    Engine::BodyDef body;
    body.Type = Engine::BodyType::Static;
    body.Position = centre;
    const Engine::BodyId id = world.CreateBody(body);
    Engine::ColliderDef collider;
    collider.Shape = Engine::ColliderShape::Box;
    collider.HalfExtents = halfExtents;
    collider.Layer = layer;
    (void)world.CreateCollider(id, collider);
    return id;
}

// A dynamic circle of the given kind on layer 0 (the shorthand most crowd tests need).
inline Engine::BodyId AddCharacter(Engine::PhysicsWorld& world, glm::vec3 position, bool crowd, float radius = 0.4f)
{
    return AddCircle(world, position, 0, Engine::BodyType::Dynamic, false, 0, radius, crowd);
}

inline glm::quat Yaw(float degrees)
{
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

} // namespace PhysicsTest
