#include "engine/scene/Transform.h"

#include "engine/scene/SceneObject.h"

#include <cassert>

namespace Engine {

Transform* Transform::Parent() const
{
    SceneObject* parent = _owner->Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

glm::vec3 Transform::Position() const
{
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

glm::quat Transform::Rotation() const
{
    const Transform* parent = Parent();
    return parent ? parent->Rotation() * _localRotation : _localRotation;
}

glm::vec3 Transform::LossyScale() const
{
    const Transform* parent = Parent();
    return parent ? parent->LossyScale() * _localScale : _localScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const
{
    return Position() + Rotation() * (LossyScale() * local);
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const
{
    const glm::vec3 scale = LossyScale();
    const glm::vec3 unrotated = glm::inverse(Rotation()) * (world - Position());
    return {scale.x != 0 ? unrotated.x / scale.x : 0.0f, scale.y != 0 ? unrotated.y / scale.y : 0.0f,
            scale.z != 0 ? unrotated.z / scale.z : 0.0f};
}

void Transform::SetPosition(const glm::vec3& position)
{
    const Transform* parent = Parent();
    _localPosition = parent ? parent->InverseTransformPoint(position) : position;
}

void Transform::SetRotation(const glm::quat& rotation)
{
    const Transform* parent = Parent();
    _localRotation = glm::normalize(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation)
{
    SetPosition(position);
    SetRotation(rotation);
}

glm::mat4 Transform::LocalToWorld() const
{
    glm::mat4 local = glm::mat4_cast(_localRotation);
    local[0] *= _localScale.x;
    local[1] *= _localScale.y;
    local[2] *= _localScale.z;
    local[3] = glm::vec4(_localPosition, 1.0f);
    const Transform* parent = Parent();
    return parent ? parent->LocalToWorld() * local : local;
}

std::size_t Transform::ChildCount() const { return _owner->Children().size(); }

Transform& Transform::GetChild(std::size_t index) const
{
    assert(index < _owner->Children().size() && "child index out of range");
    return _owner->Children()[index]->GetTransform();
}

} // namespace Engine
