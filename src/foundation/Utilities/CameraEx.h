#pragma once

#include <glm/glm.hpp>

namespace Zelvorin {

// An axis-aligned rectangle of the world seen by a camera, in the camera's x-y plane.
struct WorldRect {
    glm::vec2 Min {0.0f};
    glm::vec2 Max {0.0f};
};

struct CameraEx {
    // What an orthographic camera sees: orthographicSize is its half-height, the half-width
    // follows the screen's aspect; centred on the camera's world x and y. A screen of zero
    // height gives a rectangle of zero width.
    [[nodiscard]] static WorldRect GetRect(const glm::vec3& cameraPosition, float orthographicSize,
                                           glm::vec2 screenSize);
};

} // namespace Zelvorin
