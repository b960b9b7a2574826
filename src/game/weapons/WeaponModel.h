#pragma once

#include "engine/render/MeshBuilder.h"
#include "engine/scene/Template.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace Zelvorin::Vostremar {

class BaseWeapon;

// The primitive a part of a procedural model is drawn as, each filling a unit box before its
// scale: a box, an upright cylinder (along y), a sphere, a rod (a cylinder along z, the gun's
// length: barrels, tubes, coils) and a cone along z with its tip forward.
enum class PartShape { Box, Cylinder, Sphere, Rod, Cone };

// One authored piece of a weapon model, placed relative to the model's root: scaled, then
// turned by RotationDegrees (Euler angles, about z, then x, then y), then moved to Position.
struct ModelPartDefinition {
    std::string Name;
    PartShape Shape = PartShape::Box;
    glm::vec3 Position {0.0f};
    glm::vec3 Scale {1.0f};
    glm::vec3 RotationDegrees {0.0f};
    glm::vec4 Color {1.0f}; // sRGB
};

// A procedural weapon model: its parts and the muzzle's place, relative to the root.
struct WeaponModelDefinition {
    std::vector<ModelPartDefinition> Parts;
    glm::vec3 Muzzle {0.0f};
};

// A model's parts baked into one mesh with their colours, in the model root's frame.
[[nodiscard]] Engine::MeshData ComposeWeaponModel(const WeaponModelDefinition& model);

// The template of a weapon's model: a root named after the weapon with an InjectEntity and a
// WeaponProvider carrying the weapon's record, a child "Model" that draws the composed mesh
// (one mesh per weapon kind, shared by every copy: the selection pedestal, the character's
// hands, the crate) and carries its WeaponModelExtent, and a child "source" at the muzzle. The root's local position is the
// record's Offset. Without a Graphics service the copies draw nothing. `weapon` must outlive
// the template.
[[nodiscard]] Engine::Template MakeWeaponModelTemplate(BaseWeapon& weapon, WeaponModelDefinition model);

} // namespace Zelvorin::Vostremar
