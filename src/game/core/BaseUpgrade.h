#pragma once

#include "engine/scene/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace Zelvorin::Vostremar {

// One upgrade of the game: a permanent level bought in the shop and kept in the profile, and
// an in-run level gained by levelling up. Rules read the sum, ResultLevel (0 to 10).
class BaseUpgrade : public Engine::Component {
public:
    int GlobalLevel = 0;
    int MaxGlobalLevel = 5;
    int SessionLevel = 0;
    int MaxSessionLevel = 5;
    std::string Icon; // name of the card picture in the icon atlas
    std::string LocalizedTitleKey;
    std::string LocalizedDescriptionKey;
    // Base price of each permanent level, indexed by the current GlobalLevel (entry 0 buys
    // level 1). Authored with at least MaxGlobalLevel entries.
    std::vector<int> Cost;

    [[nodiscard]] int ResultLevel() const { return GlobalLevel + SessionLevel; }
    // SessionLevel rises by one, never beyond MaxSessionLevel.
    void SessionLevelUp();

    // The base price of the next permanent level, or nothing when GlobalLevel has no entry in
    // Cost (negative, or at or beyond its length: a profile may hold any stored level).
    [[nodiscard]] std::optional<int> NextLevelCost() const;
    // No further permanent level can be bought: at MaxGlobalLevel, or no price for the next one.
    [[nodiscard]] bool IsGlobalLevelMaxed() const;

protected:
    BaseUpgrade() = default;
};

class HealthUpgrade final : public BaseUpgrade {};
class SpeedUpgrade final : public BaseUpgrade {};
class DamageUpgrade final : public BaseUpgrade {};
class MagnetUpgrade final : public BaseUpgrade {};
class ShieldUpgrade final : public BaseUpgrade {};
class PenetrationUpgrade final : public BaseUpgrade {};
class ExperienceUpgrade final : public BaseUpgrade {};
class GreedUpgrade final : public BaseUpgrade {};
class ProjectileSizeUpgrade final : public BaseUpgrade {};
class ProjectileSpeedUpgrade final : public BaseUpgrade {};

} // namespace Zelvorin::Vostremar
