// The icons come from Material Icons (Debian's fonts-material-design-icons-iconfont, Apache
// 2.0), merged into the UI font by the presenter. The font has no guns, so a weapon's glyph
// says how it fires (a flame, spinning barrels, a rail, a spray of pellets) rather than how it
// looks; its model on the pedestal shows the rest.
#include "game/core/GameIcons.h"

#include "engine/ui/Widgets.h"

#include <array>
#include <vector>

namespace Zelvorin::Vostremar {

namespace {

// Each row gives the key, the code point, the fall-back letters and the colour. The array takes
// its length from the rows, so a new icon needs no count changed. Lookup walks from the top and
// stops at the first match, so a repeated key would hide the later row. Keep new rows inside their
// group, because AllGameIcons hands the table out in this order.
constexpr std::array Icons {
    // Upgrades: the disc colours keep three cards side by side apart.
    GameIcon {"upgrade_health", 0xe87d, "+", {0.86f, 0.22f, 0.26f, 1.0f}},          // heart
    GameIcon {"upgrade_speed", 0xe566, ">>", {0.20f, 0.74f, 0.92f, 1.0f}},          // runner
    GameIcon {"upgrade_damage", 0xe3e4, "!", {0.96f, 0.50f, 0.14f, 1.0f}},          // burst
    GameIcon {"upgrade_magnet", 0xeba1, "U", {0.62f, 0.36f, 0.92f, 1.0f}},          // horseshoe turn
    GameIcon {"upgrade_shield", 0xe9e0, "O", {0.26f, 0.46f, 0.96f, 1.0f}},          // shield
    GameIcon {"upgrade_penetration", 0xe8e4, "->", {0.18f, 0.72f, 0.58f, 1.0f}},    // arrow through
    GameIcon {"upgrade_experience", 0xe65f, "XP", {0.38f, 0.84f, 0.30f, 1.0f}},     // sparkles
    GameIcon {"upgrade_greed", 0xe2eb, "$", {0.96f, 0.78f, 0.18f, 1.0f}},           // piggy bank
    GameIcon {"upgrade_projectile_size", 0xf1ce, "*", {0.90f, 0.40f, 0.66f, 1.0f}}, // growing corners
    GameIcon {"upgrade_projectile_speed", 0xe9e4, "~>", {0.92f, 0.90f, 0.42f, 1.0f}}, // speedometer
    // Weapons, coloured by family: fire, heavy spinners, rifles, shotguns, energy.
    GameIcon {"weapon_flamethrower", 0xef55, "Fl", {0.92f, 0.36f, 0.12f, 1.0f}},      // flame
    GameIcon {"weapon_minigun", 0xebd5, "Mi", {0.55f, 0.58f, 0.64f, 1.0f}},           // spinning
    GameIcon {"weapon_rocket_launcher", 0xeb9b, "RL", {0.44f, 0.56f, 0.30f, 1.0f}},   // rocket
    GameIcon {"weapon_smg", 0xe01f, "SM", {0.30f, 0.62f, 0.86f, 1.0f}},               // rapid
    GameIcon {"weapon_vulcan", 0xe199, "Vu", {0.70f, 0.52f, 0.30f, 1.0f}},            // whirlwind
    GameIcon {"weapon_assault_rifle", 0xe1b3, "AR", {0.40f, 0.66f, 0.46f, 1.0f}},     // cross-hair
    GameIcon {"weapon_machine_gun", 0xe8f3, "MG", {0.62f, 0.44f, 0.34f, 1.0f}},       // ammunition belt
    GameIcon {"weapon_railgun", 0xe260, "Rg", {0.30f, 0.86f, 0.92f, 1.0f}},           // rail
    GameIcon {"weapon_shotgun", 0xe268, "SG", {0.80f, 0.34f, 0.30f, 1.0f}},           // pellet spread
    GameIcon {"weapon_double_barreled_gun", 0xe25d, "DB", {0.58f, 0.38f, 0.22f, 1.0f}}, // two barrels
    GameIcon {"weapon_spas12", 0xe3ea, "12", {0.48f, 0.40f, 0.70f, 1.0f}},            // shot grains
    GameIcon {"weapon_spas15", 0xe3a5, "15", {0.72f, 0.34f, 0.58f, 1.0f}},            // dense shot
    // Pick-ups, in the colours of their models.
    GameIcon {"pickup_med_kit", 0xf109, "H+", {0.92f, 0.92f, 0.94f, 1.0f}},
    GameIcon {"pickup_weapon_crate", 0xe1a1, "[]", {0.45f, 0.50f, 0.28f, 1.0f}},
    GameIcon {"pickup_magnet", 0xe1e2, "UU", {0.84f, 0.20f, 0.20f, 1.0f}},
    GameIcon {"pickup_dynamite", 0xe80e, "TNT", {0.78f, 0.16f, 0.12f, 1.0f}},
    GameIcon {"pickup_clock", 0xe425, "T", {0.30f, 0.62f, 0.94f, 1.0f}},
    GameIcon {"pickup_coin", 0xf041, "c", {1.00f, 0.80f, 0.25f, 1.0f}},
    GameIcon {"pickup_gem", 0xead5, "<>", {0.36f, 0.94f, 0.42f, 1.0f}},
    // Menu actions, drawn in the caption's colour on their buttons.
    GameIcon {"menu_play", 0xe037, ">", {1.0f, 1.0f, 1.0f, 1.0f}},
    GameIcon {"menu_upgrades", 0xe8cc, "Up", {1.0f, 1.0f, 1.0f, 1.0f}},
    GameIcon {"menu_settings", 0xe8b8, "=", {1.0f, 1.0f, 1.0f, 1.0f}},
    GameIcon {"menu_credits", 0xe405, "Mu", {1.0f, 1.0f, 1.0f, 1.0f}},
    GameIcon {"menu_leaderboards", 0xf20c, "#", {1.0f, 1.0f, 1.0f, 1.0f}},
    GameIcon {"menu_achievements", 0xea23, "Ac", {1.0f, 1.0f, 1.0f, 1.0f}},
    GameIcon {"menu_back", 0xe5c4, "<", {1.0f, 1.0f, 1.0f, 1.0f}},
    GameIcon {"menu_close", 0xe5cd, "x", {1.0f, 1.0f, 1.0f, 1.0f}},
    GameIcon {"menu_start", 0xf06e, "Go", {1.0f, 1.0f, 1.0f, 1.0f}},
    GameIcon {"menu_change_weapon", 0xeb40, "Rn", {1.0f, 1.0f, 1.0f, 1.0f}},
    GameIcon {"menu_buy", 0xe854, "B", {1.0f, 1.0f, 1.0f, 1.0f}},
    GameIcon {"menu_resume", 0xe1c4, "|>", {1.0f, 1.0f, 1.0f, 1.0f}},
    GameIcon {"menu_finish_run", 0xe153, "F", {1.0f, 1.0f, 1.0f, 1.0f}},
    GameIcon {"menu_continue", 0xe63a, "Ad", {1.0f, 1.0f, 1.0f, 1.0f}},
    GameIcon {"menu_no_thanks", 0xe14b, "no", {1.0f, 1.0f, 1.0f, 1.0f}},
    GameIcon {"menu_main_menu", 0xe88a, "^", {1.0f, 1.0f, 1.0f, 1.0f}},
    GameIcon {"menu_play_again", 0xe042, "R", {1.0f, 1.0f, 1.0f, 1.0f}},
    GameIcon {"menu_pause", 0xe034, "II", {1.0f, 1.0f, 1.0f, 1.0f}},
    GameIcon {"menu_project_page", 0xe89e, "Ln", {1.0f, 1.0f, 1.0f, 1.0f}},
    GameIcon {"menu_apply", 0xe5ca, "ok", {1.0f, 1.0f, 1.0f, 1.0f}},
    GameIcon {"menu_skip", 0xe044, ">|", {1.0f, 1.0f, 1.0f, 1.0f}},
    GameIcon {"menu_language", 0xe894, "Aa", {1.0f, 1.0f, 1.0f, 1.0f}},
    GameIcon {"menu_controls", 0xe30f, "Ct", {1.0f, 1.0f, 1.0f, 1.0f}},
    GameIcon {"menu_reset", 0xe8b3, "Rs", {1.0f, 1.0f, 1.0f, 1.0f}},
    GameIcon {"menu_quit", 0xe879, "Qt", {1.0f, 1.0f, 1.0f, 1.0f}},
    GameIcon {"menu_quit_now", 0xe8ac, "Off", {1.0f, 1.0f, 1.0f, 1.0f}},
    GameIcon {"menu_stay", 0xe166, "<-", {1.0f, 1.0f, 1.0f, 1.0f}},
    GameIcon {"menu_gameplay", 0xe429, "Gp", {1.0f, 1.0f, 1.0f, 1.0f}},
    GameIcon {"menu_camera_lead", 0xe3b0, "Cm", {1.0f, 1.0f, 1.0f, 1.0f}},
    GameIcon {"menu_history", 0xe889, "Hi", {1.0f, 1.0f, 1.0f, 1.0f}},
    GameIcon {"menu_replays", 0xe04a, "Rp", {1.0f, 1.0f, 1.0f, 1.0f}},
    GameIcon {"menu_save_replay", 0xe161, "Sv", {1.0f, 1.0f, 1.0f, 1.0f}},
};

// Kept outside the table, so AllGameIcons does not list it and FindGameIcon can still answer null
// for a key that has no icon.
constexpr GameIcon Unknown {"", 0xe887, "?", {0.45f, 0.48f, 0.55f, 1.0f}}; // help

} // namespace

// The span views the constant table itself: nothing is copied, and it stays valid for the whole
// run of the program.
std::span<const GameIcon> AllGameIcons()
{
    return Icons;
}

// A linear search with an exact, case-sensitive comparison. The pointer leads into the constant
// table, so callers may keep it and must not free it.
const GameIcon* FindGameIcon(std::string_view key)
{
    for (const GameIcon& icon : Icons)
        if (icon.Key == key)
            return &icon;
    return nullptr;
}

// Both possible results have static storage, so the reference may be kept. Use FindGameIcon
// instead where a missing icon has to be told apart from a real one.
const GameIcon& GameIconOf(std::string_view key)
{
    const GameIcon* found = FindGameIcon(key);
    return found ? *found : Unknown;
}

// The code point must not exceed 0xffff, since the longest form written here is three bytes. Every
// icon of the table lies between 0xe000 and 0xf8ff and so takes the last branch. The heart,
// 0xe87d, splits into the bit groups 1110, 100001 and 111101 and becomes the bytes ee a1 bd.
std::string IconGlyph(const GameIcon& icon)
{
    // UTF-8 of a code point of the Basic Multilingual Plane, which holds the private-use area.
    const char32_t c = icon.Codepoint;
    std::string glyph;
    // The shortest form that fits has to be used, as UTF-8 forbids longer ones: one byte below
    // 0x80, two below 0x800, three from there on. The first byte's high bits tell the length, and
    // each following byte carries six bits under the marker 0x80.
    if (c < 0x80) {
        glyph += static_cast<char>(c);
    } else if (c < 0x800) {
        glyph += static_cast<char>(0xc0 | (c >> 6));
        glyph += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        glyph += static_cast<char>(0xe0 | (c >> 12));
        glyph += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        glyph += static_cast<char>(0x80 | (c & 0x3f));
    }
    return glyph;
}

// The glyph's own colour is left alone, because the icon's colour belongs to the disc; a caller
// without a disc, such as AddButtonIcon, sets the text colour itself. An unknown key is painted
// with the Unknown icon rather than skipped.
void ShowIcon(std::string_view key, Engine::Image* disc, Engine::Text* glyph)
{
    const GameIcon& icon = GameIconOf(key);
    if (disc)
        disc->Color = icon.Color;
    // Both forms are always set together, so a text reused for another key keeps neither the old
    // letters nor the old glyph.
    if (glyph) {
        glyph->Value = std::string(icon.Letters);
        glyph->Icon = IconGlyph(icon);
    }
}

// Each call adds another child and narrows the caption again, so call it once per button;
// AddButtonIcons checks for an existing icon before it calls.
Engine::Text* AddButtonIcon(Engine::Widget& button, std::string_view key)
{
    // The cast gives null both when there is no such child and when the child is not a text, so
    // the button is still untouched on the early return.
    auto* caption = dynamic_cast<Engine::Text*>(button.FindChild("Caption"));
    if (!caption)
        return nullptr;
    // All the distances below are multiples of this size, so the layout follows the caption's
    // font. A caption of size 20 gives an icon of 23.
    const float size = 1.15f * caption->FontSize;
    auto& text = button.AddChild<Engine::Text>("Icon");
    ShowIcon(key, nullptr, &text);
    text.Color = caption->Color;
    text.FontSize = size;
    // Anchor and pivot share the middle of the left edge, so the icon stays vertically centred
    // whatever the button's height, and the position is simply the gap from that edge.
    text.AnchorMin = text.AnchorMax = {0.0f, 0.5f};
    text.Pivot = {0.0f, 0.5f};
    text.AnchoredPosition = {0.35f * size, 0.0f};
    text.SizeDelta = {size, size};
    // The room taken is the gap, the icon and the same gap again: 0.35 + 1 + 0.35 = 1.7 sizes. For
    // a caption pivoted at its centre, moving it by half of that while narrowing it by the whole
    // keeps its right edge in place. At size 23 it moves by 19.55 and loses 39.1 of its width.
    // Change both factors together.
    caption->AnchoredPosition.x += 0.85f * size;
    caption->SizeDelta.x -= 1.7f * size;
    return &text;
}

void AddButtonIcons(Engine::Widget& root, std::initializer_list<ButtonIcon> buttons)
{
    // The buttons are gathered once, before any icon is added, so the new children do not change
    // the list being walked.
    std::vector<Engine::Button*> all;
    root.CollectInChildren(all);
    // Every button is tried against every name, so buttons that share a name all get the icon, and
    // a name without a button is passed over. If the list repeats a name, its first entry wins,
    // because the button then already has its icon.
    for (const ButtonIcon& wanted : buttons)
        for (Engine::Button* button : all)
            if (button->Name == wanted.Button && !button->FindChild("Icon"))
                (void)AddButtonIcon(*button, wanted.Icon);
}

} // namespace Zelvorin::Vostremar
