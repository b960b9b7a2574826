/*
 * Gives a scene object its collider in the physics world. Awake calls Attach, which joins the
 * collider to the nearest Rigidbody going up from its object, or makes a static body for it, then
 * registers the new id with the active physics scene. OnDestroy undoes this. The enabled flag is
 * kept here too, so it can be set before attaching.
 */
#include "engine/scene/Collider.h"

#include "engine/scene/PhysicsScene.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Collider::~Collider() = default;

void Collider::Awake() { Attach(); }

void Collider::Attach()
{
    PhysicsScene* scene = PhysicsScene::Active();
    // A null id means not attached yet, so a repeated call stops here, and one made without an
    // active scene can be tried again later.
    if (!_id.IsNull() || !scene)
        return;
    if (!_body)
        for (SceneObject* object = &Object(); object && !_body; object = object->Parent())
            _body = object->GetComponent<Rigidbody>();

    BodyId body;
    glm::vec3 offset(0.0f);
    if (_body) {
        body = _body->EnsureBody();
        if (body.IsNull())
            return;
        // The offset in the body's frame, from where the collider sits now.
        offset = glm::inverse(_body->Rotation()) * (GetTransform().Position() - _body->Position());
    } else {
        BodyDef def;
        def.Type = BodyType::Static;
        def.Position = GetTransform().Position();
        def.Rotation = GetTransform().Rotation();
        def.UserData = Object().Handle().Packed();
        _staticBody = scene->World().CreateBody(def);
        body = _staticBody;
    }
    ColliderDef def;
    def.Shape = Shape;
    // Height is dropped: with the body at (2, 0, 0) turned 90 degrees about y and the collider at
    // (2, 1, 3), the offset (-3, 1, 0) goes in as (-3, 0, 0).
    def.Offset = {offset.x, 0.0f, offset.z};
    def.Radius = Radius > 0.0f ? Radius : 0.01f;
    def.HalfExtents = {HalfExtents.x > 0.0f ? HalfExtents.x : 0.01f, HalfExtents.y > 0.0f ? HalfExtents.y : 0.01f};
    def.IsTrigger = IsTrigger;
    def.Enabled = _colliderEnabled;
    // A layer outside the range falls back to 0 rather than being cast as it is.
    def.Layer = static_cast<PhysicsLayer>(Layer >= 0 && Layer < LayerCount ? Layer : 0);
    _id = scene->World().CreateCollider(body, def);
    if (!_id.IsNull())
        scene->RegisterCollider(_id, *this);
}

void Collider::OnDestroy()
{
    if (PhysicsScene* scene = PhysicsScene::Active()) {
        if (!_id.IsNull()) {
            scene->UnregisterCollider(_id);
            scene->World().DestroyCollider(_id);
        }
        if (!_staticBody.IsNull())
            scene->World().DestroyBody(_staticBody);
    }
    _id = {};
    _staticBody = {};
}

void Collider::SetColliderEnabled(bool enabled)
{
    _colliderEnabled = enabled;
    if (PhysicsScene* scene = PhysicsScene::Active(); scene && !_id.IsNull())
        scene->World().SetEnabled(_id, enabled);
}

void Collider::FindActive(SceneObject& root, std::vector<Collider*>& out)
{
    // Gathered straight into `out`, then the disabled ones dropped: no list of its own.
    const auto first = static_cast<std::ptrdiff_t>(out.size());
    root.GetComponentsInChildren(out);
    // Starts at the old size, so entries the caller already had in out are not tested or removed.
    out.erase(std::remove_if(out.begin() + first, out.end(), [](const Collider* c) { return !c->IsColliderEnabled(); }),
              out.end());
}

void Collider::SetAllEnabled(SceneObject& root, bool enabled)
{
    std::vector<Collider*> all;
    root.GetComponentsInChildren(all, true);
    for (Collider* collider : all)
        collider->SetColliderEnabled(enabled);
}

} // namespace Engine
