#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

// A physics body on a scene object. Its pose is read and placed directly by the game
// (placement carries the body there at the next physics step).
class Rigidbody : public Component {
public:
    [[nodiscard]] glm::vec3 Position() const { return _position; }
    [[nodiscard]] glm::quat Rotation() const { return _rotation; }
    // Places the body at a pose; reads return it until the next physics step.
    void Place(const glm::vec3& position, const glm::quat& rotation)
    {
        _position = position;
        _rotation = rotation;
    }

private:
    glm::vec3 _position {0.0f};
    glm::quat _rotation {1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace Engine
