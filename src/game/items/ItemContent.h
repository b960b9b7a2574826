#pragma once

#include "foundation/Content/ContentFile.h"

#include <glm/glm.hpp>

#include <filesystem>

namespace Zelvorin::Vostremar {

// The authored values of items and progression (content/items.toml).
struct ItemContent {
    glm::vec2 SpawnRange {15.0f, 25.0f};   // level items: (min, max) distance from the player
    glm::vec2 SpawnTimeout {15.0f, 25.0f}; // level items: (min, max) seconds between turns
    float CollectorDistance = 1.2f;        // the player's pick-up reach
    float RotatableSpeed = 180.0f;         // degrees per second of spinning pick-ups
    glm::vec4 LevelUpColor {1.0f, 0.85f, 0.25f, 1.0f};
    float LevelUpScale = 2.0f;             // ring size, world units
    float LevelUpSeconds = 1.0f;           // how long the ring plays
};

// Reads the item values. A range whose minimum exceeds its maximum or is negative, a spawn
// timeout under 1 second, an unknown key, a reach or duration that is not positive, or a colour
// channel outside 0..1 is a ContentError naming the field.
[[nodiscard]] ItemContent ReadItemContent(const ContentTable& root);
// Reads "items.toml" of a content folder.
[[nodiscard]] ItemContent LoadItemContent(const std::filesystem::path& folder);

} // namespace Zelvorin::Vostremar
