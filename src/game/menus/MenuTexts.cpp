#include "game/menus/MenuTexts.h"

#include <array>
#include <utility>

namespace Zelvorin::Vostremar {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 44> EnglishTexts = {{
    {"weapon_flamethrower_title", "Flamethrower"},
    {"weapon_flamethrower_description", "A short cone of fire that burns through crowds."},
    {"weapon_minigun_title", "Minigun"},
    {"weapon_minigun_description", "Spins up a wall of lead."},
    {"weapon_rocket_launcher_title", "Rocket Launcher"},
    {"weapon_rocket_launcher_description", "Slow rockets with a wide blast."},
    {"weapon_smg_title", "SMG"},
    {"weapon_smg_description", "Light and quick, a steady stream of bullets."},
    {"weapon_vulcan_title", "Vulcan"},
    {"weapon_vulcan_description", "Six barrels, no mercy."},
    {"weapon_assault_rifle_title", "Assault Rifle"},
    {"weapon_assault_rifle_description", "Accurate bursts that pierce the first target."},
    {"weapon_machine_gun_title", "Machine Gun"},
    {"weapon_machine_gun_description", "Heavy rounds at a steady pace."},
    {"weapon_railgun_title", "Railgun"},
    {"weapon_railgun_description", "One slug through the whole line."},
    {"weapon_shotgun_title", "Shotgun"},
    {"weapon_shotgun_description", "A spread of pellets at close range."},
    {"weapon_double_barreled_gun_title", "Double-Barreled Gun"},
    {"weapon_double_barreled_gun_description", "Two barrels, twice the pellets."},
    {"weapon_spas12_title", "SPAS-12"},
    {"weapon_spas12_description", "A combat shotgun with a quick pump."},
    {"weapon_spas15_title", "SPAS-15"},
    {"weapon_spas15_description", "Magazine-fed shotgun for long fights."},
    {"upgrade_health_title", "Health"},
    {"upgrade_health_description", "More maximum health: +25 per level."},
    {"upgrade_speed_title", "Speed"},
    {"upgrade_speed_description", "Move faster: +0.25 per level."},
    {"upgrade_damage_title", "Damage"},
    {"upgrade_damage_description", "Bullets and blasts hit 20% harder per level."},
    {"upgrade_magnet_title", "Magnet"},
    {"upgrade_magnet_description", "Pick-ups are drawn in from one unit further per level."},
    {"upgrade_shield_title", "Shield"},
    {"upgrade_shield_description", "The shield pulses more often."},
    {"upgrade_penetration_title", "Penetration"},
    {"upgrade_penetration_description", "Projectiles pass through one more enemy per level."},
    {"upgrade_experience_title", "Experience"},
    {"upgrade_experience_description", "Gems give 25% more experience per level."},
    {"upgrade_greed_title", "Greed"},
    {"upgrade_greed_description", "Coins are worth more and drop more often."},
    {"upgrade_projectile_size_title", "Projectile Size"},
    {"upgrade_projectile_size_description", "Bigger projectiles: +15% per level."},
    {"upgrade_projectile_speed_title", "Projectile Speed"},
    {"upgrade_projectile_speed_description", "Faster projectiles: +25% per level."},
}};

std::string_view Trim(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

} // namespace

std::string Localize(std::string_view key)
{
    const std::string_view trimmed = Trim(key);
    for (const auto& [known, text] : EnglishTexts)
        if (known == trimmed)
            return std::string(text);
    std::string unknown(1, '<');
    unknown.append(trimmed);
    unknown.push_back('>');
    return unknown;
}

} // namespace Zelvorin::Vostremar
