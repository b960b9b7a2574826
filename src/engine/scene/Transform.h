#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

class SceneObject;

// The pose of a scene object: position, rotation and scale local to its parent, with the world
// pose derived through the parent chain. A transform lives and dies with its object, inside
// it: it finds its object from its own address rather than keep a pointer (40 bytes).
class Transform {
public:
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] SceneObject& Object() const;
    [[nodiscard]] Transform* Parent() const;

    [[nodiscard]] const glm::vec3& LocalPosition() const { return _localPosition; }
    [[nodiscard]] const glm::quat& LocalRotation() const { return _localRotation; }
    [[nodiscard]] const glm::vec3& LocalScale() const { return _localScale; }
    void SetLocalPosition(const glm::vec3& position) { _localPosition = position; }
    void SetLocalRotation(const glm::quat& rotation) { _localRotation = glm::normalize(rotation); }
    void SetLocalScale(const glm::vec3& scale) { _localScale = scale; }

    [[nodiscard]] glm::vec3 Position() const;
    [[nodiscard]] glm::quat Rotation() const;
    // Product of the scales up the chain (ignores the skew a rotated parent could add).
    [[nodiscard]] glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    [[nodiscard]] glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    [[nodiscard]] glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    [[nodiscard]] glm::vec3 TransformPoint(const glm::vec3& local) const;
    [[nodiscard]] glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    // Model matrix from local to world space.
    [[nodiscard]] glm::mat4 LocalToWorld() const;

    [[nodiscard]] std::size_t ChildCount() const;
    // The child transform at an index (asserted in range).
    [[nodiscard]] Transform& GetChild(std::size_t index) const;

private:
    friend class SceneObject;
    Transform() = default;
    // Back to the identity pose, for an object made again from a recycled one.
    void Reset()
    {
        _localPosition = glm::vec3(0.0f);
        _localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        _localScale = glm::vec3(1.0f);
    }

    struct WorldPose {
        glm::vec3 Position;
        glm::quat Rotation;
        glm::vec3 Scale;
    };
    // Position, rotation and lossy scale in one walk from the root down.
    [[nodiscard]] WorldPose Pose() const;

    glm::vec3 _localPosition {0.0f};
    glm::quat _localRotation {1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale {1.0f};
};

} // namespace Engine
