/*
 * Maps icon names to a colour and a symbol through a fixed table, and paints card widgets with the
 * result.
 */
#include "game/items/UpgradeIcons.h"

#include "engine/ui/Widgets.h"

#include <array>

namespace Zelvorin::Vostremar {

namespace {

// The views point at string literals, so they outlive any use of the table.
struct NamedLook {
    std::string_view Icon;
    Engine::UiColor Color;
    std::string_view Glyph;
};

// Colours far enough apart that three cards side by side never look alike.
constexpr std::array<NamedLook, 10> Looks {{
    {"upgrade_health", {0.86f, 0.22f, 0.26f, 1.0f}, "+"},
    {"upgrade_speed", {0.20f, 0.74f, 0.92f, 1.0f}, ">>"},
    {"upgrade_damage", {0.96f, 0.50f, 0.14f, 1.0f}, "!"},
    {"upgrade_magnet", {0.62f, 0.36f, 0.92f, 1.0f}, "U"},
    {"upgrade_shield", {0.26f, 0.46f, 0.96f, 1.0f}, "O"},
    {"upgrade_penetration", {0.18f, 0.72f, 0.58f, 1.0f}, "->"},
    {"upgrade_experience", {0.38f, 0.84f, 0.30f, 1.0f}, "XP"},
    {"upgrade_greed", {0.96f, 0.78f, 0.18f, 1.0f}, "$"},
    {"upgrade_projectile_size", {0.90f, 0.40f, 0.66f, 1.0f}, "*"},
    {"upgrade_projectile_speed", {0.92f, 0.90f, 0.42f, 1.0f}, "~>"},
}};

} // namespace

UpgradeIconLook LookOfUpgradeIcon(std::string_view icon)
{
    for (const NamedLook& look : Looks)
        if (look.Icon == icon)
            return {look.Color, std::string(look.Glyph)};
    // The member defaults of UpgradeIconLook supply the look for an unknown name.
    return {};
}

// Both widgets are written even for an unknown name, so a reused card keeps nothing of its former
// icon; a null one is skipped.
void ShowUpgradeIcon(std::string_view icon, Engine::Image* disc, Engine::Text* glyph)
{
    const UpgradeIconLook look = LookOfUpgradeIcon(icon);
    if (disc)
        disc->Color = look.Color;
    if (glyph)
        glyph->Value = look.Glyph;
}

} // namespace Zelvorin::Vostremar
