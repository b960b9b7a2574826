/*
 * Maps the physics world's ids back to scene components and serves the static Physics queries from
 * the active scene. Bodies sit in a dense list that WriteTransforms walks, and colliders in a
 * table indexed by their slot. A query runs in the world first, then Resolve turns its raw hit
 * into components.
 */
#include "engine/scene/PhysicsScene.h"

#include "engine/scene/Collider.h"
#include "engine/scene/Physics.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Engine {

PhysicsScene::PhysicsScene(Scene& scene) : _scene(&scene) { s_active = this; }

PhysicsScene::~PhysicsScene()
{
    // A newer scene may already have taken over as active; destroying the older one must not clear
    // it.
    if (s_active == this)
        s_active = nullptr;
}

// The entry copies the body's id, so the world body must exist before this call.
void PhysicsScene::RegisterBody(Rigidbody& body)
{
    body._registeredAt = _bodies.size();
    _bodies.push_back({&body, body.Id(), &body.GetTransform()});
}

// Each body knows its place in the list, so removing one costs no search of it (a stale place
// is searched for); the last entry moves into the gap.
void PhysicsScene::UnregisterBody(Rigidbody& body)
{
    std::size_t at = body._registeredAt;
    if (at >= _bodies.size() || _bodies[at].Component != &body) {
        const auto found = std::find_if(_bodies.begin(), _bodies.end(),
                                        [&body](const BodyEntry& entry) { return entry.Component == &body; });
        if (found == _bodies.end())
            return;
        at = static_cast<std::size_t>(found - _bodies.begin());
    }
    // If the body is itself the last entry, this copies it onto itself and the pop removes it, so
    // that case needs no branch.
    _bodies[at] = _bodies.back();
    _bodies[at].Component->_registeredAt = at;
    _bodies.pop_back();
}

void PhysicsScene::RegisterCollider(ColliderId id, Collider& collider)
{
    if (id.IsNull())
        return;
    // Grows just far enough for the slot: index 7 in a table of 3 makes it 8 long, with empty
    // entries between.
    if (id.Index >= _colliders.size())
        _colliders.resize(id.Index + 1);
    _colliders[id.Index] = {id, &collider};
}

void PhysicsScene::UnregisterCollider(ColliderId id)
{
    // Compares the whole id and not just the index, so a late call for an old collider leaves the
    // slot's newer owner in place.
    if (!id.IsNull() && id.Index < _colliders.size() && _colliders[id.Index].Id == id)
        _colliders[id.Index] = {};
}

Collider* PhysicsScene::Find(ColliderId id) const
{
    // A slot reused by another collider fails the id comparison, so an old id gives null and not
    // the wrong component.
    if (id.IsNull() || id.Index >= _colliders.size() || !(_colliders[id.Index].Id == id))
        return nullptr;
    return _colliders[id.Index].Component;
}

void PhysicsScene::WriteTransforms()
{
    glm::vec3 position;
    glm::quat rotation;
    for (const BodyEntry& body : _bodies) {
        _world.GetPose(body.Id, position, rotation);
        body.Pose->SetPositionAndRotation(position, rotation);
    }
}

RaycastHit PhysicsScene::Resolve(const PhysicsHit& hit) const
{
    RaycastHit result;
    result.Point = hit.Point;
    result.Normal = hit.Normal;
    result.Distance = hit.Distance;
    result.HitCollider = Find(hit.Collider);
    // For bodies made by Rigidbody::EnsureBody, the user data is the packed handle of the scene
    // object.
    result.Object = _scene->FromPacked(hit.UserData);
    if (result.Object && !hit.Body.IsNull())
        result.Body = result.Object->GetComponent<Rigidbody>();
    // When the user data leads to no object, the registered collider still tells which object was
    // hit; Body then stays null.
    if (!result.Object && result.HitCollider)
        result.Object = &result.HitCollider->Object();
    return result;
}

std::optional<RaycastHit> Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                           LayerMask mask)
{
    PhysicsScene* scene = PhysicsScene::Active();
    if (!scene)
        return std::nullopt;
    const auto hit = scene->World().RayCast(origin, direction, maxDistance, mask);
    if (!hit)
        return std::nullopt;
    return scene->Resolve(*hit);
}

std::optional<RaycastHit> Physics::OverlapSphere(const glm::vec3& centre, float radius, LayerMask mask)
{
    PhysicsScene* scene = PhysicsScene::Active();
    if (!scene)
        return std::nullopt;
    const auto hit = scene->World().OverlapSphere(centre, radius, mask);
    if (!hit)
        return std::nullopt;
    return scene->Resolve(*hit);
}

// Without an active scene the area is dropped, not queued, so it must be added after the scene's
// physics exists.
void Physics::AddGroundArea(int layer, const glm::vec3& centre, const glm::vec2& halfExtents)
{
    if (PhysicsScene* scene = PhysicsScene::Active()) {
        GroundAreaDef def;
        def.Centre = centre;
        def.HalfExtents = halfExtents;
        def.Layer = static_cast<PhysicsLayer>(layer);
        (void)scene->World().CreateGroundArea(def);
    }
}

void Physics::SetLayerCollision(int layerA, int layerB, bool collide)
{
    if (PhysicsScene* scene = PhysicsScene::Active())
        scene->World().SetLayersCollide(static_cast<PhysicsLayer>(layerA), static_cast<PhysicsLayer>(layerB), collide);
}

} // namespace Engine
