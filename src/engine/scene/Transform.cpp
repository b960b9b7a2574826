#include "engine/scene/Transform.h"

#include "engine/scene/SceneObject.h"

#include <array>
#include <cassert>
#include <cstddef>

namespace Engine {

// A transform is only ever made as a member of its object (its constructor is private).
SceneObject& Transform::Object() const
{
    const auto* bytes = reinterpret_cast<const std::byte*>(this) - offsetof(SceneObject, _transform);
    return *const_cast<SceneObject*>(reinterpret_cast<const SceneObject*>(bytes));
}

Transform* Transform::Parent() const
{
    SceneObject* parent = Object().Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

// The world pose is built from the root down in one walk over the ancestors, with the same
// products in the same order as the recursive definition (a child's position is its parent's
// TransformPoint of its local position), so the figures are the same to the bit. Hierarchies
// deeper than the gathering array fall back to the recursion.
namespace {
constexpr std::size_t MaxGatheredDepth = 32;
}

Transform::WorldPose Transform::Pose() const
{
    // Only the first depth entries are ever read, so the array is left uninitialised.
    std::array<const Transform*, MaxGatheredDepth> chain;
    std::size_t depth = 0;
    chain[depth++] = this;
    for (const Transform* parent = Parent(); parent; parent = parent->Parent()) {
        if (depth == chain.size()) {
            const Transform* above = Parent();
            const WorldPose top = above->Pose();
            return {top.Position + top.Rotation * (top.Scale * _localPosition), top.Rotation * _localRotation,
                    top.Scale * _localScale};
        }
        chain[depth++] = parent;
    }
    const Transform* root = chain[depth - 1];
    WorldPose pose {root->_localPosition, root->_localRotation, root->_localScale};
    for (std::size_t i = depth - 1; i-- > 0;) {
        const Transform& t = *chain[i];
        pose.Position = pose.Position + pose.Rotation * (pose.Scale * t._localPosition);
        pose.Rotation = pose.Rotation * t._localRotation;
        pose.Scale = pose.Scale * t._localScale;
    }
    return pose;
}

glm::vec3 Transform::Position() const
{
    return Parent() ? Pose().Position : _localPosition;
}

glm::quat Transform::Rotation() const
{
    return Parent() ? Pose().Rotation : _localRotation;
}

glm::vec3 Transform::LossyScale() const
{
    return Parent() ? Pose().Scale : _localScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const
{
    const WorldPose pose = Pose();
    return pose.Position + pose.Rotation * (pose.Scale * local);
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

std::size_t Transform::ChildCount() const { return Object().Children().size(); }

Transform& Transform::GetChild(std::size_t index) const
{
    const SceneObject& owner = Object();
    assert(index < owner.Children().size() && "child index out of range");
    return owner.Children()[index]->GetTransform();
}

} // namespace Engine
