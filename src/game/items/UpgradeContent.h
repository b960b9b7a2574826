#pragma once

#include "foundation/Content/ContentFile.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine

namespace Zelvorin::Vostremar {

// One authored upgrade: which class it is and its card data.
struct UpgradeDefinition {
    std::string Class; // "HealthUpgrade", ... (one of the ten classes)
    std::string Icon;
    std::string LocalizedTitleKey;
    std::string LocalizedDescriptionKey;
    std::vector<int> Cost;
};

// The ten upgrades in shop order. A missing, doubled or unknown class, a missing key, a
// negative price or a Cost shorter than the highest permanent level is a ContentError.
[[nodiscard]] std::vector<UpgradeDefinition> ReadUpgradeContent(const ContentTable& root);
// Reads "upgrades.toml" of a content folder.
[[nodiscard]] std::vector<UpgradeDefinition> LoadUpgradeContent(const std::filesystem::path& folder);

// Creates (unborn) the GameUpgrades object with one child per upgrade in content order, and
// runs its authoring set-up. Create the scene's GameData first so that it is found.
Engine::SceneObject& CreateGameUpgrades(Engine::Scene& scene, const std::vector<UpgradeDefinition>& content,
                                        Engine::SceneObject* parent = nullptr);

} // namespace Zelvorin::Vostremar
