#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace Zelvorin::Vostremar {

// The primitive a part of a procedural model is drawn as.
enum class PartShape { Box, Cylinder, Sphere };

// What a part of a model looks like; the renderer draws one primitive per part. The part's
// object transform holds its place and size. Weapon models are made of these; whoever shows a
// copy of one gives each part its mesh renderer.
class ModelPart final : public Engine::Component {
public:
    PartShape Shape = PartShape::Box;
    glm::vec4 Color {1.0f};
};

} // namespace Zelvorin::Vostremar
