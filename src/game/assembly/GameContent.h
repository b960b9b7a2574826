#pragma once

#include "game/core/Layers.h"
#include "game/enemies/EnemyCatalogue.h"
#include "game/enemies/EnemyWaveManager.h"
#include "game/items/ItemContent.h"
#include "game/items/UpgradeContent.h"
#include "game/player/PlayerContent.h"
#include "game/weapons/WeaponContent.h"

#include <filesystem>
#include <vector>

namespace Zelvorin::Vostremar {

// Every authored content file of the game, read and checked once at start-up (before any
// window opens) and handed by reference to the scene builders, which pass each part on to
// what they build. It must outlive every scene built from it.
//
// The wave schedule's templates point into the enemy catalogue: the content moves as a whole
// (a vector's move keeps its elements where they are) and is never copied.
struct GameContent {
    LayerSettings Layers;
    EnemyCatalogue Enemies;
    std::vector<UpgradeDefinition> Upgrades;
    std::vector<WeaponDefinition> Weapons;
    ItemContent Items;
    PlayerContent Player;
    WaveSchedule Waves;

    GameContent() = default;
    GameContent(GameContent&&) = default;
    GameContent& operator=(GameContent&&) = default;
    GameContent(const GameContent&) = delete;
    GameContent& operator=(const GameContent&) = delete;
};

// Reads every content file of a folder, the text table included; a broken file is a
// ContentError naming file, line and field.
[[nodiscard]] GameContent LoadGameContent(const std::filesystem::path& folder);

} // namespace Zelvorin::Vostremar
