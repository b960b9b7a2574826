#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

namespace Engine {
class Scene;
class SceneObject;
class MeshRenderer;
} // namespace Engine

namespace Zelvorin {

// Unit primitives procedural models are made of: each fits a 1 x 1 x 1 box around its centre
// (the cone stands on its base at y = -0.5), so a part's local scale is its size.
enum class Primitive { Box, Cylinder, Sphere, Capsule, Cone, Disc };

// Adds a child object that shows a primitive, placed, sized and painted as given (colour in
// sRGB 0..1). Without a Graphics service (logic tests) the child carries no renderer.
Engine::SceneObject& AddPrimitive(Engine::Scene& scene, Engine::SceneObject& parent, std::string name,
                                  Primitive shape, const glm::vec3& position, const glm::vec3& size,
                                  const glm::vec4& colour, const glm::quat& rotation = glm::quat(1, 0, 0, 0));

} // namespace Zelvorin
