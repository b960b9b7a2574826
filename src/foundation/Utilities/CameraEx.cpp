/*
 * Computes the world rectangle an orthographic camera shows.
 */
#include "foundation/Utilities/CameraEx.h"

namespace Zelvorin {

WorldRect CameraEx::GetRect(const glm::vec3& cameraPosition, float orthographicSize, glm::vec2 screenSize)
{
    // A 200 x 100 screen has aspect 2, so orthographicSize 5 gives half extents 10 and 5.
    const float aspect = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 0.0f;
    const glm::vec2 half {orthographicSize * aspect, orthographicSize};
    const glm::vec2 centre {cameraPosition.x, cameraPosition.y};
    return {centre - half, centre + half};
}

} // namespace Zelvorin
