#pragma once

#include "foundation/Content/ContentFile.h"
#include "game/core/WeaponComponents.h"
#include "game/weapons/WeaponModel.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {
class Scene;
class SceneObject;
class SoundLibrary;
} // namespace Engine

namespace Zelvorin::Vostremar {

// One authored weapon: its class, catalogue data, firing record and model.
struct WeaponDefinition {
    std::string Class; // "SmgWeapon", ... (one of the twelve classes)
    int Tier = 1;
    int GlobalLevel = 0;
    int SessionLevel = 0;
    std::string Icon;
    std::string LocalizedTitleKey;
    std::string LocalizedDescriptionKey;
    Weapon Record;                  // Data, Source and the two sounds are filled in the scene
    std::string ShotSound;          // SoundLibrary clip names; empty for silence
    std::string ExplosionSound;
    WeaponModelDefinition Model;
};

// The twelve weapons in catalogue order. A missing, doubled or unknown class, a missing,
// mistyped or unknown key, an unknown sound, or a value out of its range is a ContentError.
// Bounds: tier 1..100, levels 0..1000, pellets 1..64, penetrations 0..100, cooldown
// 0.01..600 s, projectile and flame lifetimes up to 600 s, at most 64 model parts.
[[nodiscard]] std::vector<WeaponDefinition> ReadWeaponContent(const ContentTable& root);
// Reads "weapons.toml" of a content folder.
[[nodiscard]] std::vector<WeaponDefinition> LoadWeaponContent(const std::filesystem::path& folder);

// Creates (unborn) the GameWeapons object with one child per weapon in content order, each
// with its model template, and runs its authoring set-up. Sounds come from `sounds` (none
// without a library). Create the scene's GameData first so that it is found.
Engine::SceneObject& CreateGameWeapons(Engine::Scene& scene, const std::vector<WeaponDefinition>& content,
                                       Engine::SoundLibrary* sounds, Engine::SceneObject* parent = nullptr);

} // namespace Zelvorin::Vostremar
