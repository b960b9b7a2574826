#include "engine/scene/Collider.h"

#include "engine/scene/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

Collider::~Collider() = default;

void Collider::Awake()
{
    for (SceneObject* object = &Object(); object && !_body; object = object->Parent())
        _body = object->GetComponent<Rigidbody>();
}

void Collider::OnDestroy() {}

void Collider::SetColliderEnabled(bool enabled) { _colliderEnabled = enabled; }

void Collider::FindActive(SceneObject& root, std::vector<Collider*>& out)
{
    std::vector<Collider*> all;
    root.GetComponentsInChildren(all);
    for (Collider* collider : all)
        if (collider->IsColliderEnabled())
            out.push_back(collider);
}

void Collider::SetAllEnabled(SceneObject& root, bool enabled)
{
    std::vector<Collider*> all;
    root.GetComponentsInChildren(all, true);
    for (Collider* collider : all)
        collider->SetColliderEnabled(enabled);
}

} // namespace Engine
