#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace Engine {

enum class Projection : std::uint8_t { Perspective, Orthographic };

// A camera pose and lens. The camera looks along its rotation's +Z axis with +Y up and +X to
// the right of the screen, the world's own conventions (a left-handed view of the world).
struct Camera {
    glm::vec3 Position{0.0f, 20.0f, 0.0f};
    glm::quat Rotation{glm::vec3(glm::radians(90.0f), 0.0f, 0.0f)};
    Projection Kind = Projection::Perspective;
    float FieldOfViewDegrees = 50.0f; // vertical, perspective only
    float OrthographicSize = 10.0f;   // half the visible height in world units, orthographic only
    float NearClip = 0.3f;
    float FarClip = 1000.0f;
};

// A ray in world space with a unit direction.
struct Ray {
    glm::vec3 Origin{0.0f};
    glm::vec3 Direction{0.0f, 0.0f, 1.0f};
};

// Bad lens values (non-finite, non-positive, far not beyond near) fall back to the defaults.
[[nodiscard]] glm::mat4 ViewMatrix(const Camera& camera);
[[nodiscard]] glm::mat4 ProjectionMatrix(const Camera& camera, float aspect);

// The ray from the camera through a screen point in pixels, origin at the bottom-left corner of
// a viewport of the given size. It starts on the near plane. An empty viewport gives the
// camera's forward ray from its position.
[[nodiscard]] Ray ScreenPointToRay(const Camera& camera, glm::vec2 screenPoint, glm::vec2 viewportPixels);

// ScreenPointToRay for many points of one camera and viewport: the inverse projection is
// worked out once, and each ray is the same as ScreenPointToRay gives.
class ScreenRayCaster {
public:
    ScreenRayCaster(const Camera& camera, glm::vec2 viewportPixels);
    // The ray through a screen point in pixels from the bottom-left corner.
    [[nodiscard]] Ray Cast(glm::vec2 screenPoint) const;

private:
    Camera _camera;
    glm::vec2 _viewport;
    bool _hasViewport;
    glm::mat4 _inverse {1.0f};
};

// The camera's axes in world space.
[[nodiscard]] glm::vec3 CameraForward(const Camera& camera);
[[nodiscard]] glm::vec3 CameraRight(const Camera& camera);
[[nodiscard]] glm::vec3 CameraUp(const Camera& camera);

} // namespace Engine
