#pragma once

#include "engine/scene/Template.h"
#include "game/core/EnemyComponents.h"
#include "game/enemies/EnemyProvider.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace Zelvorin {
class ContentTable;
}

namespace Zelvorin::Vostremar {

enum class EnemyKind { Zombie, Spider, Snork };
enum class EnemyPartShape { Box, Sphere, Capsule, Cylinder, Cone };

// One primitive of an enemy model: a unit primitive scaled by Size (a box of 1, a sphere or
// cylinder of diameter 1 and height 1, a cone with its base at y = 0), turned by Rotation
// (Euler degrees) and placed at Position, relative to the model's root at the feet.
struct EnemyPartDefinition {
    EnemyPartShape Shape = EnemyPartShape::Box;
    glm::vec3 Size {1.0f};
    glm::vec3 Position {0.0f};
    glm::vec3 Rotation {0.0f};
    glm::vec4 Color {1.0f};
};

// A model variant: its parts are baked into one coloured mesh drawn by the model's root.
struct EnemyModelDefinition {
    std::string Name;
    std::vector<EnemyPartDefinition> Parts;
};

// One enemy template: its kind, body, numbers, kind data and model variants.
struct EnemyDefinition {
    std::string Name;
    EnemyKind Kind = EnemyKind::Zombie;
    EnemySettings Settings;
    Vostremar::Spider Spider;
    Vostremar::Snork Snork;
    float Mass = 1.0f;
    float Radius = 0.5f;       // the body's circle on the ground
    float LinearDamping = 3.0f;
    std::vector<std::string> Variants; // model names
};

// The enemies authored in content/enemies.toml and the templates that build them.
class EnemyCatalogue {
public:
    std::vector<EnemyDefinition> Enemies;
    std::vector<EnemyModelDefinition> Models;
    // The physics layer every enemy body is put on (the Enemy layer of layers.toml); set by
    // whoever reads the two files, as the catalogue's own file does not name layers.
    int BodyLayer = 0;

    // Reads [[enemy]] and [[model]] blocks; a ContentError names the file, line and field of
    // a missing, mistyped, unknown or out-of-range value. Bounds: Experience 0..100, Mass
    // 0.01..1000, Radius 0.05..20, at most 256 enemies, 256 models and 64 parts a model.
    [[nodiscard]] static EnemyCatalogue Read(const ContentTable& root);
    [[nodiscard]] static EnemyCatalogue Load(const std::filesystem::path& file);

    [[nodiscard]] const EnemyDefinition* FindEnemy(const std::string& name) const;
    [[nodiscard]] const EnemyModelDefinition* FindModel(const std::string& name) const;
    // The template of a named enemy (an empty template for an unknown name). The catalogue
    // must outlive the templates it makes.
    [[nodiscard]] Engine::Template MakeTemplate(const std::string& name) const;
    // The template of one model variant: an object named after the model with one child,
    // "Root", drawing the baked mesh.
    [[nodiscard]] Engine::Template MakeModelTemplate(const EnemyModelDefinition& model) const;
};

} // namespace Zelvorin::Vostremar
