#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace Zelvorin::Vostremar {

// On a weapon model's "Model" child: the box its mesh fills, in the model root's frame, so a
// stage can frame the weapon (the mesh belongs to the graphics and cannot be read back).
class WeaponModelExtent final : public Engine::Component {
public:
    glm::vec3 Min {0.0f};
    glm::vec3 Max {0.0f};
};

} // namespace Zelvorin::Vostremar
