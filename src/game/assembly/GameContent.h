#pragma once

#include "game/enemies/EnemyCatalogue.h"
#include "game/enemies/EnemyWaveManager.h"
#include "game/items/ItemContent.h"
#include "game/player/PlayerContent.h"
#include "game/items/UpgradeContent.h"
#include "game/weapons/WeaponContent.h"

#include <filesystem>
#include <vector>

namespace Engine {
class Runtime;
}

namespace Zelvorin::Vostremar {

// Every authored content file of the game, read and checked once at start-up (before any
// window opens) and handed to the scene builders as a runtime service.
struct GameContent {
    std::vector<UpgradeDefinition> Upgrades;
    std::vector<WeaponDefinition> Weapons;
    ItemContent Items;
    PlayerContent Player;
    WaveSchedule Waves;
};

// Hands every part of the content to the runtime as a service of its own type.
void ProvideGameContent(Engine::Runtime& runtime, GameContent& content);

// Reads every content file of a folder; a broken file is a ContentError naming file, line and field.
[[nodiscard]] GameContent LoadGameContent(const std::filesystem::path& folder);

} // namespace Zelvorin::Vostremar
