#include "engine/scene/PhysicsScene.h"

#include "engine/core/PlacedList.h"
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
    if (s_active == this)
        s_active = nullptr;
}

void PhysicsScene::RegisterBody(Rigidbody& body) { PlacedList::Add(_bodies, body, body._registeredAt); }

// Each body knows its place in the list, so removing one costs no search of it.
void PhysicsScene::UnregisterBody(Rigidbody& body)
{
    PlacedList::Remove(_bodies, body, [](Rigidbody& b) -> std::size_t& { return b._registeredAt; });
}

void PhysicsScene::RegisterCollider(ColliderId id, Collider& collider)
{
    if (id.IsNull())
        return;
    if (id.Index >= _colliders.size())
        _colliders.resize(id.Index + 1);
    _colliders[id.Index] = {id, &collider};
}

void PhysicsScene::UnregisterCollider(ColliderId id)
{
    if (!id.IsNull() && id.Index < _colliders.size() && _colliders[id.Index].Id == id)
        _colliders[id.Index] = {};
}

Collider* PhysicsScene::Find(ColliderId id) const
{
    if (id.IsNull() || id.Index >= _colliders.size() || !(_colliders[id.Index].Id == id))
        return nullptr;
    return _colliders[id.Index].Component;
}

void PhysicsScene::WriteTransforms()
{
    glm::vec3 position;
    glm::quat rotation;
    for (Rigidbody* body : _bodies) {
        body->ReadPose(position, rotation);
        body->GetTransform().SetPositionAndRotation(position, rotation);
    }
}

RaycastHit PhysicsScene::Resolve(const PhysicsHit& hit) const
{
    RaycastHit result;
    result.Point = hit.Point;
    result.Normal = hit.Normal;
    result.Distance = hit.Distance;
    result.HitCollider = Find(hit.Collider);
    result.Object = _scene->FromPacked(hit.UserData);
    if (result.Object && !hit.Body.IsNull())
        result.Body = result.Object->GetComponent<Rigidbody>();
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
