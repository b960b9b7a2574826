#pragma once

#include "engine/scene/Template.h"
#include "game/core/ModelPart.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace Zelvorin::Vostremar {

class BaseWeapon;

// One authored piece of a weapon model, placed relative to the model's root.
struct ModelPartDefinition {
    std::string Name;
    PartShape Shape = PartShape::Box;
    glm::vec3 Position {0.0f};
    glm::vec3 Scale {1.0f};
    glm::vec4 Color {1.0f};
};

// A procedural weapon model: its parts and the muzzle's place, relative to the root.
struct WeaponModelDefinition {
    std::vector<ModelPartDefinition> Parts;
    glm::vec3 Muzzle {0.0f};
};

// The template of a weapon's model: a root named after the weapon with an InjectEntity and a
// WeaponProvider carrying the weapon's record, one child per part, and a child "source" at the
// muzzle. The root's local position is the record's Offset. `weapon` must outlive the template.
[[nodiscard]] Engine::Template MakeWeaponModelTemplate(BaseWeapon& weapon, WeaponModelDefinition model);

} // namespace Zelvorin::Vostremar
