/*
 * Turns the player's health, kill count and held weapon into label text. Write keeps the values
 * behind the last text it wrote and compares them with the current ones, so formatting runs only
 * on a change. Health is compared after rounding, which means a drop from 86.9 to 86.2 leaves the
 * text alone. The static functions hold no state and can be used on their own.
 */
#include "game/player/HudReadouts.h"

#include "engine/ui/Widgets.h"
#include "foundation/Localization/Localization.h"
#include "game/core/PlayerComponents.h"
#include "game/core/WeaponComponents.h"
#include "game/player/PlayerCharacteristicsUI.h"
#include "game/core/BaseWeapon.h"

#include <fmt/format.h>

#include <cmath>

namespace Zelvorin::Vostremar {

namespace {

// Health as a whole figure: rounded up, never below 0, and 0 for a value that is not a number.
int WholeHealth(float value)
{
    // Infinity is caught here as well as NaN, since converting either to int would be undefined.
    if (!std::isfinite(value) || value <= 0.0f)
        return 0;
    // The cap keeps the conversion within the range of int. 0.2 becomes 1 and 86.2 becomes 87.
    return static_cast<int>(std::min(std::ceil(value), 1e9f));
}

} // namespace

std::string HudReadouts::HealthFigure(const Health& health)
{
    return fmt::format("{0} / {1}", WholeHealth(health.Current), WholeHealth(health.Max));
}

std::string HudReadouts::KillsFigure(int kills) { return fmt::format("{0} {1}", Localization::Localize("kills"), kills); }

std::string HudReadouts::WeaponFigure(const std::string& title, int resultLevel)
{
    return fmt::format("{0}  {1} {2}", title, Localization::Localize("level_short"), resultLevel + 1);
}

BaseWeapon* HudReadouts::WeaponInHand(Engine::Ecs::World& world, Engine::Ecs::Entity player)
{
    const Shooter* shooter = world.GetPool<Shooter>().TryGet(player);
    Engine::Ecs::Entity weapon = Engine::Ecs::NullEntity;
    // A weapon handle that no longer unpacks counts as holding no weapon.
    if (!shooter || !shooter->HasWeapon || !world.Unpack(shooter->WeaponEntity, weapon))
        return nullptr;
    const Weapon* record = world.GetPool<Weapon>().TryGet(weapon);
    return record ? record->Data : nullptr;
}

void HudReadouts::Write(PlayerCharacteristicsUI& ui, Engine::Ecs::World& world, Engine::Ecs::Entity player, int kills)
{
    if (const Health* health = world.GetPool<Health>().TryGet(player); health && ui.HealthLabel) {
        const int current = WholeHealth(health->Current);
        const int maximum = WholeHealth(health->Max);
        // Both fields start at -1, which WholeHealth cannot return, so the first call that gets
        // this far writes the text.
        if (current != _health || maximum != _maxHealth) {
            _health = current;
            _maxHealth = maximum;
            ui.HealthLabel->Value = HealthFigure(*health);
        }
    }
    if (ui.KillsLabel && kills != _kills) {
        _kills = kills;
        ui.KillsLabel->Value = KillsFigure(kills);
    }
    if (!ui.WeaponLabel)
        return;
    const BaseWeapon* weapon = WeaponInHand(world, player);
    const int level = weapon ? weapon->ResultLevel() : -1;
    // The level is compared too, because it can change while the weapon pointer stays the same.
    if (weapon == _weapon && level == _weaponLevel)
        return;
    _weapon = weapon;
    _weaponLevel = level;
    ui.WeaponLabel->Value = weapon ? WeaponFigure(Localization::Localize(weapon->LocalizedTitleKey), level) : std::string();
}

} // namespace Zelvorin::Vostremar
