#pragma once

#include "engine/ecs/World.h"

#include <string>

namespace Zelvorin::Vostremar {

class BaseWeapon;
class PlayerCharacteristicsUI;
struct Health;

// The HUD's fight readouts: the health figure on the health bar, the run's kills and the
// weapon in hand with its level. Texts are rebuilt only when what they show changes, so a
// steady HUD formats nothing.
class HudReadouts {
public:
    // "87 / 125": the current health rounded up (a sliver of health is never shown as 0 while
    // the character lives), then the maximum.
    [[nodiscard]] static std::string HealthFigure(const Health& health);
    // "Kills 102".
    [[nodiscard]] static std::string KillsFigure(int kills);
    // "Shotgun  Lv 2": the weapon's title and its level counted from 1.
    [[nodiscard]] static std::string WeaponFigure(const std::string& title, int resultLevel);
    // The weapon the entity holds (through its Shooter), or nullptr when it holds none.
    [[nodiscard]] static BaseWeapon* WeaponInHand(Engine::Ecs::World& world, Engine::Ecs::Entity player);

    // Writes the three readouts of one player (labels the HUD lacks are skipped).
    void Write(PlayerCharacteristicsUI& ui, Engine::Ecs::World& world, Engine::Ecs::Entity player, int kills);

private:
    int _health = -1;
    int _maxHealth = -1;
    int _kills = -1;
    const BaseWeapon* _weapon = nullptr;
    int _weaponLevel = -1;
};

} // namespace Zelvorin::Vostremar
